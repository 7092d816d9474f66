/*
 * Checks a bag of indices that is drawn from at random without repeats. InitilizeRandom fills Rand
 * with 0 up to the length, each draw takes one index out, and a draw from an empty bag first
 * refills it. AddIndex puts an index back or empties the bag.
 */
#include "game/track/SequenceRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Random.h"

using game::SequenceRandom;

namespace {
std::vector<int> draw(SequenceRandom& bag, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(bag.getSequenceRandom());
    return out;
}
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}
}  // namespace

TEST(SequenceRandom, HandsOutEveryIndexOnceBeforeAnyRepeats) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        eng::Random random(seed);
        SequenceRandom bag(random);
        bag.InitilizeRandom(3);
        EXPECT_EQ(sorted(draw(bag, 3)), (std::vector<int>{0, 1, 2})) << "seed " << seed;
        EXPECT_TRUE(bag.Rand.empty());
        // The refill waits for this draw: Rand was empty after the third one and holds two
        // afterwards.
        const int fourth = bag.getSequenceRandom();  // refilled with the whole range
        EXPECT_GE(fourth, 0);
        EXPECT_LT(fourth, 3);
        EXPECT_EQ(bag.Rand.size(), 2u);
        std::vector<int> rest{0, 1, 2};
        // The next two draws must be the two indices that the fourth left behind.
        rest.erase(std::find(rest.begin(), rest.end(), fourth));
        EXPECT_EQ(sorted(draw(bag, 2)), rest) << "seed " << seed;
    }
}

TEST(SequenceRandom, OrderVariesWithTheGenerator) {
    std::vector<std::vector<int>> orders;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        eng::Random random(seed);
        SequenceRandom bag(random);
        bag.InitilizeRandom(3);
        orders.push_back(draw(bag, 3));
    }
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    // Three indices have 3 * 2 * 1 = 6 orders.
    EXPECT_EQ(orders.size(), 6u);  // all permutations of three turn up
}

TEST(SequenceRandom, AddIndexPutsBackOrEmptiesTheBag) {
    eng::Random random(7);
    SequenceRandom bag(random);
    bag.InitilizeRandom(4);
    draw(bag, 4);
    bag.AddIndex(false, 2);
    bag.AddIndex(false, 2);  // no duplicate check
    EXPECT_EQ(draw(bag, 2), (std::vector<int>{2, 2}));

    draw(bag, 1);  // refilled: three left
    // With true the index is ignored: the bag is emptied, and 99 does not turn up in the four
    // draws after the refill.
    bag.AddIndex(true, 99);
    EXPECT_TRUE(bag.Rand.empty());
    EXPECT_EQ(sorted(draw(bag, 4)), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SequenceRandom, EmptyRangeGivesMinusOne) {
    eng::Random random(3);
    for (int length : {0, -5}) {
        SequenceRandom bag(random);
        bag.InitilizeRandom(length);
        // A negative length is stored as 0, and a draw then gives -1, which is no valid index.
        EXPECT_EQ(bag.initlength, 0);
        EXPECT_EQ(bag.getSequenceRandom(), -1);
    }
    SequenceRandom never(random);  // never initialised
    EXPECT_EQ(never.getSequenceRandom(), -1);
}

/*
 * Compares the pair set with std::set while random pairs go into both. A key is built from two ids
 * and must not depend on their order.
 */
#include "engine/physics/PairSet.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"

// Against a reference set, through the table's growth and clears: pairs that
// crowd one region of the hash, keys in either order, repeats.
TEST(PairSet, AnswersAsAReferenceSetThroughGrowthAndClears) {
    eng::PairSet pairs;
    std::set<std::uint64_t> reference;
    // The fixed seed makes a failing round repeat on every run.
    eng::Random rng(5);
    for (int round = 0; round < 6; ++round) {
        const int count = rng.range(1, 900);
        for (int i = 0; i < count; ++i) {
            const auto a = static_cast<std::uint32_t>(rng.range(1, 400));
            const auto b = static_cast<std::uint32_t>(rng.range(1, 400));
            const std::uint64_t key = eng::PairSet::key(a, b);
            ASSERT_EQ(key, eng::PairSet::key(b, a));
            // Both inserts report whether the key was new, so repeated pairs are checked as well.
            ASSERT_EQ(pairs.insert(key), reference.insert(key).second) << "round " << round << ", pair " << a << "-" << b;
        }
        ASSERT_EQ(pairs.size(), reference.size());
        for (std::uint32_t a = 1; a < 400; a += 7)
            for (std::uint32_t b = 1; b < 400; b += 3) {
                const std::uint64_t key = eng::PairSet::key(a, b);
                ASSERT_EQ(pairs.contains(key), reference.count(key) == 1) << "round " << round << ", pair " << a << "-" << b;
            }
        // Clearing only after odd rounds lets each even round's keys carry into the next, so the
        // table is tested both when filled further and when reused after a clear.
        if (round % 2 == 1) {
            pairs.clear();
            reference.clear();
            EXPECT_EQ(pairs.size(), 0u);
            EXPECT_FALSE(pairs.contains(eng::PairSet::key(1, 2)));
        }
    }
}

/*
 * Exercises a pool that hands out inactive objects in order. The fixture fills one with three
 * clones of an inactive prefab, and the tests request entries, switch them on or off and look at
 * what the next request gives. The active flag is what marks an entry as taken, so a caller has to
 * activate what it got before asking again.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace eng;

namespace {

struct Label final : ComponentOf<Label> {};

struct PoolFixture : ::testing::Test {
    World world;
    // Members are set up in the order written, so world has to stand above the references made
    // from it.
    GameObject& prefab = world.createObject("CashLabel");
    GameObject& owner = world.createObject("CashAnim");
    ObjectPool pool;

    PoolFixture() {
        prefab.addComponent<Label>();
        prefab.setActive(false);
        pool.fill(prefab, 3, &owner.transform());
    }
};

}  // namespace

TEST_F(PoolFixture, FillMakesInactiveClonesUnderTheOwner) {
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(owner.transform().childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(pool.entry(i)->activeSelf());
        EXPECT_EQ(pool.entry(i)->transform().parent(), &owner.transform());
        EXPECT_NE(pool.entry(i), &prefab);
    }
    EXPECT_EQ(pool.inUse(), 0u);
}

TEST_F(PoolFixture, RequestsTakeTheFirstFreeEntryInOrderAndDropWhenExhausted) {
    GameObject* a = pool.request();
    EXPECT_EQ(a, pool.entry(0));
    EXPECT_EQ(pool.request(), a);  // not taken until activated
    a->setActive(true);
    GameObject* b = pool.request();
    EXPECT_EQ(b, pool.entry(1));
    b->setActive(true);
    pool.request()->setActive(true);
    EXPECT_EQ(pool.request(), nullptr);
    EXPECT_EQ(pool.request<Label>(), nullptr);
    EXPECT_EQ(pool.inUse(), 3u);
}

TEST_F(PoolFixture, DeactivatedEntryIsReusedBeforeLaterOnes) {
    // Each entry is activated before the next request, otherwise the same one would come back
    // three times.
    for (int i = 0; i < 3; ++i) pool.request()->setActive(true);
    pool.entry(1)->setActive(false);  // the label's animation ends and it hides itself
    Label* again = pool.request<Label>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->gameObject(), pool.entry(1));
    again->gameObject().setActive(true);
    EXPECT_EQ(pool.request(), nullptr);
}

TEST_F(PoolFixture, DestroyedEntriesDropOut) {
    world.destroy(*pool.entry(0));
    EXPECT_EQ(pool.request(), pool.entry(1));  // a destroy in progress is not handed out
    world.runFrames(1);
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool.request(), pool.entry(1));
}

TEST_F(PoolFixture, AddTakesDesignerPlacedObjects) {
    ObjectPool droplets;
    GameObject& d0 = world.createObject("Droplet0");
    GameObject& d1 = world.createObject("Droplet1");
    // Switched off by hand, since add() is given existing objects and request() looks for inactive
    // ones.
    d0.setActive(false);
    d1.setActive(false);
    droplets.add(d0);
    droplets.add(d1);
    EXPECT_EQ(droplets.request(), &d0);
}

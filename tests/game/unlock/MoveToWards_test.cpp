/*
 * Checks the flight of a picked-up key to its slot in the key bar. Cloning the template under the
 * game screen wakes the key, which shows the bar and remembers its start. A tenth of a second
 * later it picks the slot from the number of keys held, flies for one second, and only on arrival
 * adds itself to the count and hides. The timing of two pickups therefore decides whether they aim
 * at the same slot.
 */
#include "game/ending/MoveToWards.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/ending/KeyBar.h"
#include "tests/game/unlock/UnlockScene.h"

namespace {

using game::KeyBar;
using game::MoveToWards;

// The run's screen with the key bar (slots at x = 100, 200, 300) hidden, and the
// flying key's template under an inactive holder, as the game scene has them.
class MoveToWardsTest : public unlocktest::QuietManager {
protected:
    eng::GameObject* gameplay = nullptr;
    KeyBar* bar = nullptr;

    void SetUp() override {
        QuietManager::SetUp();
        gameplay = &world.createObject("GamePlayScreen");
        gameplay->transform().setPosition({500, 900, 0});
        eng::GameObject& keys = world.createObject("KeyBar", &gameplay->transform());
        bar = &keys.addComponent<KeyBar>();
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& icon = world.createObject("Key" + std::to_string(i), &keys.transform());
            // The icons stand 100 apart, so the x of a key's target tells which slot it chose.
            icon.transform().setPosition({100.0f * static_cast<float>(i + 1), 1500, 0});
            bar->keys.emplace_back(&icon);
        }
        keys.setActive(false);
        manager->m_Keybar = bar;
        eng::GameObject& holder = world.createObject("Templates");
        // Under an inactive holder the template does not wake; a clone placed under the active
        // game screen does.
        holder.setActive(false);
        eng::GameObject& key = world.createObject("Key", &holder.transform());
        key.addComponent<MoveToWards>();
        manager->Key = &key;
    }

    // What a key picked up on the track does: a clone at the game screen's position.
    MoveToWards& pickUpKey() {
        eng::GameObject& clone = world.instantiate(*manager->Key, gameplay->transform().position(), eng::Quat{1, 0, 0, 0},
                                                   &gameplay->transform());
        return *clone.getComponent<MoveToWards>();
    }
    int keys() const { return manager->Keys(); }
};

TEST_F(MoveToWardsTest, AKeyIsCountedOnlyWhenItArrives) {
    MoveToWards& key = pickUpKey();
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "the bar shows at pickup";
    EXPECT_FLOAT_EQ(key.initPos.y, 900) << "from where it was made";
    world.runFor(1.05);
    EXPECT_EQ(keys(), 0) << "0.1 s aiming + 1 s flight: still under way";
    // The key is about 0.95 of the way through its flight. Moving evenly from 500 it would be at
    // 120, outside the tolerance, so it has to be ahead of an even flight.
    EXPECT_NEAR(key.transform().position().x, 100, 15);
    world.runFor(0.1);
    EXPECT_EQ(keys(), 1);
    EXPECT_FALSE(key.gameObject().activeSelf());
    EXPECT_TRUE(bar->keys[0]->activeSelf());
    // The key lands at about 1.1 s, so the checks at 2.1 s and 2.2 s lie around the moment the bar
    // hides.
    world.runFor(0.95);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    world.runFor(0.1);
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "hidden 1 s after the arrival";

    MoveToWards& lost = pickUpKey();
    world.runFor(0.5);
    // Destroyed 0.5 s after pickup, the key never reaches its arrival at 1.1 s, where it would be
    // counted.
    world.destroy(lost.gameObject());  // the scene ends during the flight
    world.runFor(1);
    EXPECT_EQ(keys(), 1) << "a key lost in flight is not counted";
}

TEST_F(MoveToWardsTest, TheSlotIsTheHeldCountClampedAndTheCountSaturates) {
    struct Case {
        int held;
        float slotX;
        int after;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // The held count is the slot's index: 2 gives the third slot, at 300. A count of 3 is past the
    // last slot and stays there, and the largest int stays as it is, since adding one would
    // overflow.
    for (const Case& c : {Case{0, 100, 1}, Case{2, 300, 3}, Case{3, 300, 4}, Case{kMax, 300, kMax}}) {
        manager->SetKeys(c.held);
        MoveToWards& key = pickUpKey();
        world.runFor(1.2);
        EXPECT_FLOAT_EQ(key.targetPos.x, c.slotX) << c.held << " held";
        EXPECT_EQ(keys(), c.after) << c.held << " held";
    }
}

TEST_F(MoveToWardsTest, TwoKeysInFlightAimAtTheSameSlotAndBothCount) {
    manager->SetKeys(1);
    MoveToWards& first = pickUpKey();
    // The second key aims at 0.4 s, while the first is still flying until 1.1 s, so both read a
    // count of 1.
    world.runFor(0.3);
    MoveToWards& second = pickUpKey();
    world.runFor(1.5);
    EXPECT_FLOAT_EQ(first.targetPos.x, 200);
    EXPECT_FLOAT_EQ(second.targetPos.x, 200);
    EXPECT_EQ(keys(), 3);
}

TEST_F(MoveToWardsTest, TheSlotIsChosenATenthOfASecondAfterPickup) {
    MoveToWards& first = pickUpKey();
    world.runFor(1.07);
    // The first key must still be in flight here, or the second would find the raised count at
    // pickup and the delay would go untested.
    ASSERT_EQ(keys(), 0);
    // Picked up just before the first lands: by the time it aims, the first has counted.
    MoveToWards& second = pickUpKey();
    world.runFor(1.5);
    EXPECT_FLOAT_EQ(first.targetPos.x, 100);
    EXPECT_FLOAT_EQ(second.targetPos.x, 200);
    EXPECT_EQ(keys(), 2);
}

}  // namespace

/*
 * Checks how a machine slot picks between its good and its bad variant from the difficulty of the
 * current level. The fixture puts one level into a manager. Each test sets that level's difficulty
 * and builds a slot, whose waking makes the first roll, then calls _Reset for further rolls. One
 * test predicts the rolls with a copy of the world's generator, so slot and copy have to draw the
 * same numbers in the same order. The others look at the share of bad machines, at the generator
 * staying untouched, and at a world with no level.
 */
#include "game/track/MachineActivator.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/services/Fakes.h"

using game::MachineActivator;

namespace {

// A level list of one level whose difficulty the test sets, reached through a
// GameManager that never wakes (the roll only reads its current level).
class MachineActivatorTest : public ::testing::Test {
protected:
    eng::World world{worldConfig()};
    static eng::WorldConfig worldConfig() {
        eng::WorldConfig config;
        // A fixed seed repeats the same draws on each run, so the sampled shares cannot drift past
        // their tolerance by chance.
        config.seed = 20261223;
        return config;
    }
    game::testing::ServiceFakes fakes;
    game::LevelProperties* level = nullptr;

    void SetUp() override {
        // Static state outlives a test's world, so it is cleared both before and after a test;
        // otherwise a level from an earlier world could still be current.
        game::GameManager::ResetStatics();
        eng::GameObject& levelObject = world.createObject("L1");
        level = &levelObject.addComponent<game::LevelProperties>();
        eng::GameObject& managerObject = world.createObject("GameManager");
        managerObject.setActive(false);
        managerObject.addComponent<game::GameManager>().Levels.emplace_back(level);
    }
    void TearDown() override { game::GameManager::ResetStatics(); }

    // A slot wired before it wakes, as a level layout wires it; waking rolls.
    MachineActivator& slot(bool lessChance) {
        eng::GameObject& object = world.createObject("Slot");
        object.setActive(false);
        auto& activator = object.addComponent<MachineActivator>();
        activator.GoodVariant = &world.createObject("Good", &object.transform());
        activator.BadVariant = &world.createObject("Bad", &object.transform());
        activator.LessChance = lessChance;
        object.setActive(true);
        return activator;
    }
    // Returning the bad flag alone is enough because the two flags are first checked to differ.
    // The check does not stop the test, so the caller still gets an answer.
    static bool showsBad(const MachineActivator& a) {
        const bool good = a.GoodVariant->activeSelf(), bad = a.BadVariant->activeSelf();
        EXPECT_NE(good, bad) << "exactly one variant must be active";
        return bad;
    }
};

struct RollRow {
    int difficulty;
    bool lessChance;
    double badChance;  // the designed chance of the bad machine
};

// Without lessChance the chance is difficulty / 10, capped at 1: 3 gives 0.3 and 12 gives 1. With
// it the chance is zero up to 7, and from 8 on five of the nine values 0 to 8 count as bad, 5/9,
// however high the difficulty goes. Rows 7 and 8 sit on either side of that step.
const RollRow kRows[] = {
    {0, false, 0.0},   {1, false, 0.1},   {3, false, 0.3},  {5, false, 0.5},    {7, false, 0.7},
    {9, false, 0.9},   {10, false, 1.0},  {12, false, 1.0}, {0, true, 0.0},     {5, true, 0.0},
    {7, true, 0.0},    {8, true, 5.0 / 9}, {9, true, 5.0 / 9}, {12, true, 5.0 / 9},
};

}  // namespace

// Each roll follows the rule exactly: a copy of the seeded generator predicts it.
TEST_F(MachineActivatorTest, EachRollFollowsTheDifficultyRule) {
    for (const RollRow& row : kRows) {
        level->difficulty = row.difficulty;
        // The copy has to be taken before slot(), since creating the slot already draws for the
        // first roll.
        eng::Random predict = world.random();
        MachineActivator& a = slot(row.lessChance);
        for (int roll = 0; roll < 60; ++roll) {
            if (roll > 0) a._Reset();
            bool expectBad = false;
            // An extra or missing draw would put the copy out of step for the rest of the row, so
            // below 8 the lessChance rule predicts false without drawing.
            if (!row.lessChance)
                expectBad = predict.range(0, 10) < row.difficulty;
            else if (row.difficulty >= 8)
                expectBad = predict.range(0, 9) <= 4;
            ASSERT_EQ(showsBad(a), expectBad) << "difficulty " << row.difficulty << " lessChance "
                                               << row.lessChance << " roll " << roll;
        }
    }
}

TEST_F(MachineActivatorTest, BadMachineShowsWithTheDesignedChance) {
    for (const RollRow& row : kRows) {
        level->difficulty = row.difficulty;
        MachineActivator& a = slot(row.lessChance);
        // With 4000 rolls the standard deviation of a share is at most about 0.008, so the
        // tolerance of 0.03 is more than three times that.
        const int rolls = 4000;
        int bad = 0;
        for (int roll = 0; roll < rolls; ++roll) {
            if (roll > 0) a._Reset();
            bad += showsBad(a) ? 1 : 0;
        }
        const double share = double(bad) / rolls;
        // Chances of 0 and 1 are compared exactly: a single wrong roll shifts the share by only
        // 0.00025, which the tolerance would hide.
        if (row.badChance == 0.0 || row.badChance == 1.0)
            EXPECT_EQ(share, row.badChance) << "difficulty " << row.difficulty << " lessChance " << row.lessChance;
        else
            EXPECT_NEAR(share, row.badChance, 0.03) << "difficulty " << row.difficulty << " lessChance "
                                                    << row.lessChance;
    }
}

TEST_F(MachineActivatorTest, RareBadMachineDrawsNoNumberOnEasyLevels) {
    for (int difficulty : {0, 4, 7}) {
        level->difficulty = difficulty;
        const eng::Random before = world.random();
        MachineActivator& a = slot(true);
        a._Reset();
        eng::Random untouched = before;
        // Equal next numbers mean that neither the waking roll nor the _Reset roll advanced the
        // world's generator.
        EXPECT_EQ(untouched.next(), world.random().next()) << "difficulty " << difficulty;
        EXPECT_FALSE(showsBad(a));
    }
}

TEST_F(MachineActivatorTest, RollHappensWhenTheSlotIsCreated) {
    level->difficulty = 10;
    MachineActivator& a = slot(false);  // no step: waking alone rolls
    EXPECT_TRUE(showsBad(a));
    level->difficulty = 0;
    // The difficulty is read again at each roll, not kept from waking, so the same slot changes
    // over.
    a._Reset();
    EXPECT_FALSE(showsBad(a));
}

TEST(MachineActivatorNoLevel, ShowsTheGoodMachineWithoutACurrentLevel) {
    game::GameManager::ResetStatics();
    eng::World world;
    eng::GameObject& object = world.createObject("Slot");
    object.setActive(false);
    auto& a = object.addComponent<MachineActivator>();
    a.GoodVariant = &world.createObject("Good", &object.transform());
    a.BadVariant = &world.createObject("Bad", &object.transform());
    object.setActive(true);
    EXPECT_EQ(MachineActivator::CurrentDifficulty(), 0);
    EXPECT_TRUE(a.GoodVariant->activeSelf());
    EXPECT_FALSE(a.BadVariant->activeSelf());
}

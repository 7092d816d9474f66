/*
 * Checks how a level loads its layout from a content folder and adjusts its difficulty when
 * spawned. Spawn cuts the path at its first dot, activates the level and scales the difficulty at
 * once, but the layout is cloned under the level only on a later frame, so the tests step the
 * world before looking for it. The fixture writes small JSON layouts into a temporary content root
 * and leaves the level inactive, as Spawn expects to find it.
 */
#include "game/flow/LevelProperties.h"

#include <gtest/gtest.h>

#include "engine/content/ContentDir.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/services/Fakes.h"

using game::LevelProperties;

namespace {

class LevelPropertiesTest : public ::testing::Test {
protected:
    eng::World world;
    test::ContentDir content;
    LevelProperties* level = nullptr;

    void SetUp() override {
        content.write("Layouts/L4.json", R"({"name": "L4Layout", "children": [{"name": "Gate"}]})");
        content.write("Old.json", R"({"name": "OldLayout"})");
        // The JSON stops in the middle of its children list, giving a file that exists but cannot
        // be parsed.
        content.write("Broken.json", R"({"name": "Broken", "children": [)");
        eng::Resources::of(world).setContentRoot(content.root());
        eng::GameObject& object = world.createObject("L4");
        level = &object.addComponent<LevelProperties>();
        object.setActive(false);  // the manager switches every level off first
    }
    // The level object has no children of its own here, so its child count is the number of
    // layouts hanging under it.
    std::size_t layouts() const { return level->transform().childCount(); }
};

}  // namespace

TEST(LevelPropertiesPath, IsCutAtTheFirstDot) {
    // The first dot counts wherever it stands, even in a folder name: "Old.set/L4.data" becomes
    // "Old", and "L4.json.bak" loses both endings.
    const std::pair<const char*, const char*> rows[] = {
        {"Layouts/L4.data", "Layouts/L4"},
        {"Old.set/L4.data", "Old"},
        {"Layouts/L4", "Layouts/L4"},
        {"L4.json.bak", "L4"},
        {"", ""},
    };
    for (const auto& [path, cut] : rows) EXPECT_EQ(LevelProperties::CutAtFirstDot(path), cut) << path;
}

TEST_F(LevelPropertiesTest, SpawnActivatesTheLevelAndClonesItsLayoutOnALaterFrame) {
    level->Path = "Layouts/L4.data";
    level->Spawn();
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_EQ(level->Path, "Layouts/L4");
    EXPECT_EQ(level->layout(), nullptr);
    world.step(1.0f / 60);
    ASSERT_NE(level->layout(), nullptr);
    EXPECT_EQ(level->layout()->name, "L4Layout");
    EXPECT_EQ(level->layout()->transform().parent(), &level->transform());
    EXPECT_TRUE(level->layout()->activeInHierarchy());
    EXPECT_FALSE(level->layout()->isTemplate());
}

TEST_F(LevelPropertiesTest, ADotInAFolderNameCutsThere) {
    level->Path = "Old.set/L4.data";
    level->Spawn();
    world.runFrames(2);
    ASSERT_NE(level->layout(), nullptr);
    EXPECT_EQ(level->layout()->name, "OldLayout");
}

TEST_F(LevelPropertiesTest, APathWithoutALayoutLeavesTheLevelEmpty) {
    game::testing::LogCapture log;
    // The cases are a file that does not exist, no path, a truncated file, and a path that starts
    // with a dot, of which the cut leaves nothing.
    for (const char* path : {"Layouts/Missing.data", "", "Broken.json", "../outside.json"}) {
        level->Path = path;
        level->Spawn();
        world.runFrames(3);
        EXPECT_EQ(level->layout(), nullptr) << path;
        EXPECT_EQ(layouts(), 0u) << path;
    }
    // Every one is worth a line naming the file: a missing layout would be an endless empty track.
    EXPECT_TRUE(log.anyErrorContains("Broken.json"));
    // The message carries the path after the cut, so ".data" is missing from it.
    EXPECT_TRUE(log.anyErrorContains("level 'L4': its layout cannot be played: Layouts/Missing"));
}

TEST_F(LevelPropertiesTest, SpawningAgainReplacesTheLayout) {
    level->Path = "Layouts/L4.data";
    level->Spawn();
    level->Spawn();  // before the first load lands: still one layout
    world.runFrames(3);
    EXPECT_EQ(layouts(), 1u);
    // This pointer may be used only until the next frames run, since the replaced layout is
    // destroyed by then.
    eng::GameObject* first = level->layout();
    level->Spawn();
    EXPECT_FALSE(first->activeSelf());  // out of play at once, gone at the end of the frame
    world.runFrames(3);
    EXPECT_EQ(layouts(), 1u);
    EXPECT_NE(level->layout(), nullptr);
    // Destroy removes the layout and not the level itself, which is still queried afterwards.
    level->Destroy();
    world.step(1.0f / 60);
    EXPECT_EQ(layouts(), 0u);
    EXPECT_EQ(level->layout(), nullptr);
}

TEST_F(LevelPropertiesTest, DifficultyIsDividedByTheFailCountOfTheCurrentLevelIndex) {
    struct Row {
        int design;
        const char* key;
        int stored;  // < 0: key absent
        int played;
    };
    // The division is between integers and drops the remainder: 7 / 2 gives 3. Without a stored
    // count the design value stays, so 9 remains 9.
    const Row rows[] = {
        {7, "FailCount2", 2, 3},
        {6, "FailCount2", 3, 2},
        {9, "FailCount2", -1, 9},
        {5, "FailCount2", 0, 0},   // a stored 0 gives 0, not a division fault
        {8, "FailCount1", 4, 8},   // another index's count does not count
    };
    game::GameData::SetLevelNo(2);
    for (const Row& row : rows) {
        world.prefs().deleteAll();
        // Set again after the prefs are wiped, so that a row does not depend on where the level
        // index is kept.
        game::GameData::SetLevelNo(2);
        if (row.stored >= 0) world.prefs().setInt(row.key, row.stored);
        // Spawn overwrites difficulty with the divided value, so the design value must be restored
        // for every row or the divisions would pile up.
        level->difficulty = row.design;
        level->Path = "Layouts/L4";
        level->Spawn();
        EXPECT_EQ(level->difficulty, row.played) << row.design << " with " << row.key << "=" << row.stored;
    }
}

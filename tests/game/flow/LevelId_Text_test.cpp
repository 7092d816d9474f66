/*
 * Checks how a level label is composed from a prefix, the visible level id and an offset, and that
 * the label is rewritten whenever its object is enabled.
 */
#include "game/flow/LevelId_Text.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"

using game::LevelId_Text;

TEST(LevelId_Text, ShowsTheNextLevelNumberWithAtLeastTwoDigits) {
    struct Row {
        int visibleLevelId;
        int offset;
        const char* shown;
    };
    // The number shown is id + offset + 1, padded to two digits: 0 + 5 + 1 gives 06, while 120 + 0
    // + 1 stays 121.
    const Row rows[] = {
        {8, 0, "Level 09"}, {9, 0, "Level 10"}, {2, 0, "Level 03"}, {0, 5, "Level 06"}, {8, 1, "Level 10"},
        {120, 0, "Level 121"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LevelId_Text::Format("Level ", row.visibleLevelId, row.offset), row.shown)
            << row.visibleLevelId << " + " << row.offset;
}

TEST(LevelId_Text, WritesTheTextEachTimeItIsEnabled) {
    eng::World world;
    game::GameData::SetVisibleLevelId(8);
    eng::GameObject& object = world.createObject("LevelLabel");
    // Kept inactive while PreString and txt are set, because enabling is what writes the text.
    object.setActive(false);
    auto& text = object.addComponent<eng::Text>();
    auto& label = object.addComponent<LevelId_Text>();
    label.PreString = "LV ";
    label.txt = &text;
    object.setActive(true);
    EXPECT_EQ(text.text, "LV 09");
    game::GameData::SetVisibleLevelId(9);
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(text.text, "LV 10");
}

/*
 * Tests the next-unlock progress bar by simulating time in a small world instead of running a real
 * level. The fixture builds and wires the bar while its screen is hidden; each test then picks a
 * level, shows the screen, steps the clock and reads back the fill, percentage text and active
 * flags.
 */
#include "game/ending/NextUnlock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/unlock/UnlockScene.h"

namespace {

using game::fillBarType;
using game::NextUnlock;

// The bar on an inactive screen, a table of two rows (a full bar and a partial
// one) and two kinds; showing the screen runs the bar, as the level's end does.
class NextUnlockTest : public unlocktest::QuietManager {
protected:
    eng::GameObject* screen = nullptr;
    NextUnlock* bar = nullptr;
    eng::GameObject* donut = nullptr;

    void SetUp() override {
        // Runs first because it makes the world current and resets the static game state before
        // the bar's objects are created.
        QuietManager::SetUp();
        screen = &world.createObject("LevelCompleteScreen");
        screen->setActive(false);
        eng::GameObject& go = world.createObject("NextUnlock", &screen->transform());
        bar = &go.addComponent<NextUnlock>();
        auto image = [&](const char* name) { return &world.createObject(name, &go.transform()).addComponent<eng::Image>(); };
        bar->BG_Icon = image("BG_Icon");
        bar->Main_Icon = image("Main_Icon");
        bar->Pop_Icon = image("Pop_Icon");
        bar->Percent = &world.createObject("Percent", &go.transform()).addComponent<eng::Text>();
        bar->PopUp = &world.createObject("PopUp", &screen->transform());
        bar->PopObj = &world.createObject("PopObj", &bar->PopUp->transform());
        bar->Logo = &world.createObject("Logo", &screen->transform());
        // Being linear, it makes mid-fill values predictable: halfway from 0.5 to 1 is 0.75.
        bar->Behavior = eng::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});  // linear, ends at 1
        donut = &world.createObject("DonutModel");
        donut->setActive(false);
        bar->Data = {{fillBarType::CupCake, "cake", {}}, {fillBarType::Donut, "circle", donut}};
        // Rows are picked by visible level id, from 0, and list the kinds in the opposite order to
        // Data, so a row's kind must be looked up, not matched by position.
        bar->Next_Unlock = {{fillBarType::Donut, {0.5f, 1}}, {fillBarType::CupCake, {0.2f, 0.6f}}};
    }

    void completeLevel(int visibleLevelId) {
        // Set before the screen is shown, since activation starts the bar for that level.
        game::GameData::SetVisibleLevelId(visibleLevelId);
        screen->setActive(true);
    }
    float fill() const { return bar->Main_Icon->fillAmount(); }
    std::string percent() const { return bar->Percent->text; }
    bool popUp() const { return bar->PopUp->activeSelf(); }
    bool percentShown() const { return bar->Percent->gameObject().activeSelf(); }
};

TEST_F(NextUnlockTest, AFullBarFillsFromHalfInTwoSecondsThenPopsTheKindUp) {
    completeLevel(0);
    EXPECT_EQ(bar->Main_Icon->sprite, "circle");
    EXPECT_EQ(bar->Pop_Icon->sprite, "circle");
    EXPECT_TRUE(donut->activeSelf());
    // The model was created at the world's root, so the bar itself must have moved it under the
    // pop-up.
    EXPECT_EQ(donut->transform().parent(), &bar->PopObj->transform());
    EXPECT_FALSE(bar->Logo->activeSelf());

    world.runFor(1);
    EXPECT_NEAR(fill(), 0.75f, 0.01f);
    // Total 1.97 s here; the next step reaches 2.03 s, bracketing the end of the fill.
    world.runFor(0.97);
    EXPECT_FALSE(popUp()) << "not before the filling's 2 s";
    world.runFor(0.06);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_EQ(percent(), "100%");
    EXPECT_TRUE(popUp());
    world.runFor(0.95);
    EXPECT_TRUE(percentShown());
    world.runFor(0.1);
    EXPECT_FALSE(percentShown()) << "one second after the pop-up";
}

TEST_F(NextUnlockTest, APartialBarStopsAtItsEndWithThePercentageShowing) {
    completeLevel(1);
    EXPECT_EQ(bar->Main_Icon->sprite, "cake");
    // Outlasts the 2 s fill plus the 1 s after which a full bar hides its percentage.
    world.runFor(4);
    EXPECT_NEAR(fill(), 0.6f, 1e-5f);
    EXPECT_EQ(percent(), "60%");
    EXPECT_FALSE(popUp());
    EXPECT_TRUE(percentShown());
}

TEST_F(NextUnlockTest, ALevelBeyondTheTableShowsTheLogoInstead) {
    // The table has rows 0 and 1 only, so 2 is the first id past its end.
    completeLevel(2);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(bar->Logo->activeSelf());
}

}  // namespace

// The menu's gift corner in the shipped game, through the input a player gives:
// a fresh data folder, the daily rewards opened and claimed with taps, the coins
// in the store; the sound switched off in the settings, and still off when the
// game starts again on the same folder.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/input/Input.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/meta/DailyReward.h"
#include "game/presentation/SoundManager.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

app::Options playerOptions(const fs::path& dataDir) {
    app::Options o = botOptions(dataDir);
    o.autoplay = false;  // the test's own finger
    return o;
}

// A finger down and up at the centre of the named object's rectangle, then a few frames.
void tap(eng::World& world, const std::string& path) {
    eng::GameObject* target = world.find(path);
    ASSERT_NE(target, nullptr) << path << " is not on the screen";
    const eng::Vec2 at = target->getComponent<eng::RectTransform>()->screenRect().center();
    auto& input = *world.system<eng::Input>();
    input.queue(eng::InputEvent::touchDown(3, at));
    world.step(1.0f / 60);
    input.queue(eng::InputEvent::touchUp(3, at));
    world.runFrames(2);
}

bool shown(eng::World& world, const std::string& path) { return world.find(path) != nullptr; }

}  // namespace

TEST(GiftCorner, ADailyClaimFromTheMenuPaysItsCoins) {
    TempData temp("daily");
    resetProcessState();
    app::GameSession session(playerOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    ASSERT_TRUE(game::ContentProblems::all().empty()) << game::ContentProblems::all().front();
    world.runFrames(30);
    ASSERT_EQ(app::runState(world), "menu");
    EXPECT_FALSE(shown(world, "Canvas/DailyRewardPanel"));

    tap(world, "Canvas/MainMenuScreen/DailyButton");
    ASSERT_TRUE(shown(world, "Canvas/DailyRewardPanel"));
    world.runFrames(30);  // the calendar sets itself up
    tap(world, "Canvas/DailyRewardPanel/Card/Claim");
    // The first claim collects the open first day and pays the second day's coins.
    EXPECT_EQ(game::GameData::Coins(), 150);
    EXPECT_EQ(world.prefs().getInt("Coins"), 150);
    EXPECT_EQ(game::DailyReward::CollectedRewards(), 2);
    EXPECT_EQ(app::runState(world), "menu") << "the tap did not start the run";
    ASSERT_TRUE(runUntil(world, [&] { return !shown(world, "Canvas/DailyRewardPanel"); }, 2));

    // Reopened the same day, it offers nothing more.
    tap(world, "Canvas/MainMenuScreen/DailyButton");
    world.runFrames(5);
    tap(world, "Canvas/DailyRewardPanel/Card/Claim");
    EXPECT_EQ(game::GameData::Coins(), 150);
    EXPECT_EQ(world.find("Canvas/DailyRewardPanel/Card/Claim/Caption")->getComponent<eng::Text>()->text,
              "COME BACK TOMORROW");
}

TEST(GiftCorner, SoundSwitchedOffInTheSettingsStaysOffAfterARestart) {
    TempData temp("settings");
    resetProcessState();
    {
        app::GameSession session(playerOptions(temp.dir), SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        world.runFrames(30);
        tap(world, "Canvas/MainMenuScreen/SettingsButton");
        ASSERT_TRUE(shown(world, "Canvas/SettingsPanel"));
        EXPECT_EQ(world.find("Canvas/SettingsPanel/Card/SOUNDButton/State")->getComponent<eng::Text>()->text, "ON");
        tap(world, "Canvas/SettingsPanel/Card/SOUNDButton");
        EXPECT_EQ(game::GameData::SoundVolume(), 0);
        EXPECT_EQ(world.find("Canvas/SettingsPanel/Card/SOUNDButton/State")->getComponent<eng::Text>()->text, "OFF");
        EXPECT_EQ(game::SoundManager::Instance->BgSound->volume, 0.0f) << "the music goes quiet at once";
        tap(world, "Canvas/SettingsPanel/Card/Close");
        EXPECT_FALSE(shown(world, "Canvas/SettingsPanel"));
        EXPECT_EQ(app::runState(world), "menu");
    }
    resetProcessState();
    app::GameSession again(playerOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    eng::World& world = again.world();
    world.runFrames(30);
    EXPECT_EQ(game::GameData::SoundVolume(), 0);
    EXPECT_EQ(game::SoundManager::Instance->BgSound->volume, 0.0f);
    tap(world, "Canvas/MainMenuScreen/SettingsButton");
    EXPECT_EQ(world.find("Canvas/SettingsPanel/Card/SOUNDButton/State")->getComponent<eng::Text>()->text, "OFF");
}

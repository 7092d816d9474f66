// A level's whole life in the shipped game, played by the bot through the input
// a player gives: a fresh data folder, the menu, the first touch, the run, the
// finish line, the customers, the reaction, the reward screen paying, the reload
// into the next level, and a second start that continues from the saved state.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSession.h"
#include "app/LevelLog.h"
#include "app/RunReport.h"
#include "engine/ui/Button.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

constexpr double kLevelLimit = 240;  // game seconds a level may take before the test gives up

// The events of a level's life that a player's path decides, in order.
std::vector<std::string> lifeEvents(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    for (const std::string& e : all)
        if (e.rfind("LVL_", 0) == 0 || e.rfind("progression", 0) == 0 || e.rfind("ABTest", 0) == 0) out.push_back(e);
    return out;
}

}  // namespace

TEST(LevelCycle, TheBotPlaysLevelOneToTheCustomersIsPaidAndTheGameLoadsLevelTwo) {
    TempData temp("cycle");
    resetProcessState();
    int paid = 0;
    {
        app::GameSession session(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        ASSERT_TRUE(game::ContentProblems::all().empty()) << game::ContentProblems::all().front();
        game::GameManager* gm = game::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        const int reward = gm->CurrentLevel()->RewardedCash;
        const int firstLoad = world.sceneLoads();

        // The run reaches the customers: the reaction panel opens over the last one.
        ASSERT_TRUE(runUntil(world, [&] { return gm->endingAnimation->gameObject().activeInHierarchy(); }, kLevelLimit))
            << "the reaction panel never opened; the run ended as '" << app::runState(world) << "'";
        EXPECT_TRUE(gm->isLevelfinished);
        EXPECT_FALSE(gm->GamePlayScreen->activeSelf());

        ASSERT_TRUE(runUntil(world, [] { return game::GameData::IsLvlComplete; }, 20));
        EXPECT_EQ(app::runState(world), "complete");
        EXPECT_EQ(game::GameData::LevelNo(), 1);
        EXPECT_EQ(game::GameData::VisibleLevelId(), 1);
        EXPECT_EQ(gm->TempTotalCash, reward);
        const int coinsAtCompletion = game::GameData::Coins();

        // The bot takes a reward path; the screen pays once and reloads three seconds later.
        ASSERT_TRUE(runUntil(world, [&] { return world.sceneLoads() > firstLoad; }, 30));
        paid = game::GameData::Coins() - coinsAtCompletion;
        const int multiple = reward > 0 ? paid / reward : 0;
        EXPECT_EQ(paid % reward, 0) << paid;
        EXPECT_TRUE(multiple >= 1 && multiple <= 5) << "paid " << paid << " for a reward of " << reward;
        EXPECT_EQ(world.prefs().getInt("Coins", -1), game::GameData::Coins());

        world.step(1.0f / 60);
        game::GameManager* next = game::GameManager::Instance();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->isLevelfinished);  // a fresh manager for the new attempt
        EXPECT_EQ(next->CurrentLevel(), next->Levels[1].get());
        EXPECT_EQ(app::runState(world), "menu");

        const std::vector<std::string> life = lifeEvents(eventNames(session));
        const std::vector<std::string> head{"ABTest:LocalDefault", "LVL_1:Start", "progression:start"};
        ASSERT_GE(life.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(life.begin(), life.begin() + 3), head);
        const auto complete = std::find(life.begin(), life.end(), "LVL_1:Complete");
        ASSERT_NE(complete, life.end()) << "no completion was reported";
        EXPECT_EQ(*(complete + 1), "progression:complete");
        // The reward path's own report (the 5x screen's "Complete_Next" or the needle's "MultiReward"),
        // then the next scene's A/B report.
        const std::vector<std::string> tail(complete + 2, life.end());
        const bool plainOrFive = tail == std::vector<std::string>{"LVL_1:Complete_Next", "ABTest:LocalDefault"};
        const bool needle = tail == std::vector<std::string>{"LVL_1:MultiReward", "ABTest:LocalDefault"};
        EXPECT_TRUE(plainOrFive || needle) << ::testing::PrintToString(tail);
        EXPECT_EQ(std::count(life.begin(), life.end(), "LVL_1:Start"), 1);
        EXPECT_EQ(std::count(life.begin(), life.end(), "progression:fail"), 0);
    }
    // A new start of the game continues at level 2 with the coins earned, and the
    // time the game was closed is stored.
    resetProcessState();
    app::GameSession again(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    again.world().runFrames(3);
    EXPECT_EQ(game::GameData::LevelNo(), 1);
    EXPECT_EQ(game::GameData::VisibleLevelId(), 1);
    EXPECT_GE(game::GameData::Coins(), paid);
    EXPECT_TRUE(again.world().prefs().hasKey("ExitHour"));
    EXPECT_TRUE(again.world().prefs().hasKey("ExitMonth"));
    EXPECT_TRUE(fs::exists(temp.dir / "analytics.jsonl"));
}

TEST(LevelCycle, ClosingTheGameStoresTheExitTimeAsLeavingTheSceneWould) {
    TempData temp("exit");
    resetProcessState();
    {
        app::GameSession session(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
        session.world().runFrames(5);  // quit from the menu: no reload has stored it yet
        EXPECT_FALSE(session.world().prefs().hasKey("ExitHour"));
    }
    resetProcessState();
    app::GameSession again(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    for (const char* key : {"ExitMonth", "ExitDay", "ExitHour", "ExitMinute"})
        EXPECT_TRUE(again.world().prefs().hasKey(key)) << key;
}

TEST(LevelCycle, ALevelAskedForOnTheCommandLineIsAVisitUnlessSaved) {
    struct Row {
        bool save;
        int levelAfter;
    } rows[] = {{false, 5}, {true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.save ? "--save" : "no --save");
        TempData temp("visit");
        auto start = [&](std::optional<int> level, bool save) {
            resetProcessState();
            app::Options o = botOptions(temp.dir);
            o.autoplay = false;
            o.level = level;
            o.saveLevel = save;
            return std::make_unique<app::GameSession>(o, SUGARLINE_CONTENT_DIR);
        };
        start(5, true)->world().runFrames(3);  // a player who has reached level 6
        {
            auto visit = start(0, row.save);
            visit->world().runFrames(3);
            EXPECT_EQ(game::GameData::LevelNo(), 0) << "the visit plays the level asked for";
        }
        auto after = start(std::nullopt, false);
        EXPECT_EQ(game::GameData::LevelNo(), row.levelAfter);
        EXPECT_EQ(game::GameData::VisibleLevelId(), row.levelAfter);
    }
}

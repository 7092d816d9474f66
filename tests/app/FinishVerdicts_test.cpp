// The finish line's verdicts in the shipped game, played by the bot: a spoiled
// cake in the stack opens the cake set popup, whose choice decides the ending;
// a retried level reached with too few cakes may be judged "Not Enough Cakes",
// and then the customers turn the cakes down and the same level loads again.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSession.h"
#include "app/LevelLog.h"
#include "engine/core/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/flow/FailScreen.h"
#include "game/flow/FinishLine.h"
#include "game/flow/LevelProperties.h"
#include "tests/app/AppScenario.h"

namespace {

using namespace apptest;

std::string endTitle(game::GameManager& gm) { return gm.FailOnEnd->titleText->text; }

}  // namespace

TEST(FinishVerdicts, ASpoiledStackOpensTheCakeSetPopupAndItsChoiceDecidesTheEnding) {
    // A casual bot drives through a bad gate now and then; find, over a few
    // seeds, the first finish that brings a spoiled cake.
    std::unique_ptr<TempData> temp;
    std::unique_ptr<app::GameSession> session;
    game::GameManager* gm = nullptr;
    bool opened = false;
    for (std::uint64_t seed = 1; seed <= 8 && !opened; ++seed) {
        session.reset();
        temp = std::make_unique<TempData>("spoiled-" + std::to_string(seed));
        resetProcessState();
        app::Options casual = botOptions(temp->dir, seed);
        casual.botSkill = 0;
        session = std::make_unique<app::GameSession>(casual, SUGARLINE_CONTENT_DIR);
        opened = runUntil(session->world(), [&] {
            gm = game::GameManager::Instance();
            return gm && gm->cakeUpgradeScreen && gm->cakeUpgradeScreen->activeInHierarchy();
        }, 300);
    }
    ASSERT_TRUE(opened) << "no finish in five minutes of casual play on eight seeds brought a spoiled cake";
    eng::World& world = session->world();
    EXPECT_TRUE(gm->canLvlFailed);
    EXPECT_FALSE(gm->endingAnimation->gameObject().activeInHierarchy()) << "the ending waits for the choice";
    const int loads = world.sceneLoads();

    // The bot chooses (a set through a video, or no thanks); the ending then plays to its end.
    ASSERT_TRUE(runUntil(world, [&] { return !gm->cakeUpgradeScreen->activeInHierarchy(); }, 20));
    const bool declined = gm->canLvlFailed;
    if (declined) {
        EXPECT_EQ(endTitle(*gm), game::FinishLine::kBurntCakesTitle);
    }
    ASSERT_TRUE(runUntil(world, [&] { return world.sceneLoads() > loads; }, 120));
    world.step(1.0f / 60);  // the level log closes the attempt on the new scene's first frame
    ASSERT_FALSE(world.system<app::LevelLog>()->ended().empty());
    const app::LevelOutcome& ended = world.system<app::LevelLog>()->ended().back();
    if (declined) {
        EXPECT_EQ(ended.state, "failed");
    } else {
        EXPECT_EQ(ended.state, "complete") << "a fresh set clears the verdict";
    }
}

TEST(FinishVerdicts, ARetriedLevelWithTooFewCakesIsTurnedDownAndLoadsAgain) {
    // Level 3, failed once before, made as hard as it goes: a casual bot that
    // brings two cakes or fewer there is judged too poor.
    int judged = 0;
    for (std::uint64_t seed = 1; seed <= 12 && judged == 0; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempData temp("poor-" + std::to_string(seed));
        resetProcessState();
        auto prefs = std::make_unique<eng::MemoryPrefs>();
        prefs->setInt("FailCount2", 2);
        // The level's stored difficulty override at its top: a retry with two cakes or
        // fewer is always judged too poor.
        prefs->setInt("L3 (LevelProperties) Level Defficulty", 10);
        app::Options o = botOptions(temp.dir, seed);
        o.botSkill = 0;  // a casual player, who loses cakes
        o.level = 2;
        app::GameSession session(o, SUGARLINE_CONTENT_DIR, std::move(prefs));
        eng::World& world = session.world();
        // A casual run may fail on the track and be retried: follow the scene's manager.
        game::GameManager* gm = nullptr;
        ASSERT_TRUE(runUntil(world, [&] {
            gm = game::GameManager::Instance();
            return gm && gm->isLevelfinished;
        }, 240));
        world.step(1.0f / 60);
        // The too-poor verdict, not a spoiled cake (whose popup opens instead).
        if (!gm->canLvlFailed || gm->cakeUpgradeScreen->activeInHierarchy()) continue;
        EXPECT_EQ(endTitle(*gm), game::FinishLine::kNotEnoughCakesTitle);
        ++judged;
        // The casual bot may have failed earlier in the run and gone on: count from here.
        const int failsBefore = world.prefs().getInt("FailCount2", 0);
        const int loads = world.sceneLoads();
        // The ending still plays: the angry reactions are offered, and the level fails.
        ASSERT_TRUE(runUntil(world, [&] { return world.sceneLoads() > loads || gm->endingAnimation->gameObject().activeSelf(); }, 60));
        if (world.sceneLoads() == loads) {
            EXPECT_TRUE(gm->endingAnimation->BadPanel->activeSelf());
        }
        // The scene count first: once the scene is loaded again this manager is gone.
        ASSERT_TRUE(runUntil(world, [&] { return world.sceneLoads() > loads || gm->FailOnEnd->gameObject().activeSelf(); }, 30));
        ASSERT_TRUE(runUntil(world, [&] { return world.sceneLoads() > loads; }, 30));
        world.step(1.0f / 60);
        ASSERT_FALSE(world.system<app::LevelLog>()->ended().empty());
        const app::LevelOutcome& ended = world.system<app::LevelLog>()->ended().back();
        EXPECT_EQ(ended.state, "failed");
        EXPECT_TRUE(ended.reason == "FinishAnim" || ended.reason == "BeforeAnim") << ended.reason;
        EXPECT_EQ(game::GameData::LevelNo(), 2) << "the same level again";
        EXPECT_EQ(world.prefs().getInt("FailCount2", 0), failsBefore + 1);
    }
    EXPECT_EQ(judged, 1) << "no seed of twelve gave the too-poor verdict";
}

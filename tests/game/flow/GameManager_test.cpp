/*
 * Tests the manager through whole level cycles in the flow scene: creation from stored progress,
 * the first touch, completion, failure, revival and reload. Preferences and the service fakes
 * survive a load while the scene objects are made anew, so a test stores its progress or changes a
 * scene setting first, loads, and then reads the new pointers in s. Screen states, stored keys and
 * the exact order of analytics and advert lines serve as evidence. The later tests cover the
 * manager's smaller helpers: keys, coins, chance, time away, its event and its timed routines.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/device/Device.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/particles/ParticleSystem.h"

#include "FlowScene.h"

using flowtest::FlowFixture;
using game::GameData;
using game::GameManager;
using Lines = std::vector<std::string>;

namespace {

class GameManagerTest : public FlowFixture {
protected:
    // Layout files are written for the three default levels only. A test that lengthens the list
    // later and needs the new layouts has to call writeLayouts() again.
    void SetUp() override {
        FlowFixture::SetUp();
        writeLayouts();
    }
    Lines analytics() const { return fakes.analytics.lines(); }
    // Empties the analytics and advert records together, so that the lines of creation and of the
    // run's start do not mix with those under test. Stored preferences are not touched.
    void clearRecords() {
        fakes.analytics.events.clear();
        fakes.ads.calls.clear();
    }
};

}  // namespace

// --- Creation ---

TEST_F(GameManagerTest, FreshInstallPlaysTheFirstLevelAndLeavesUpgradesAndGiftAsTheSceneHasThem) {
    load();
    EXPECT_EQ(GameData::LevelNo(), 0);
    EXPECT_EQ(s.manager->CurrentLevel(), s.levels[0]);
    EXPECT_TRUE(s.levels[0]->gameObject().activeSelf());
    EXPECT_FALSE(s.levels[1]->gameObject().activeSelf());
    EXPECT_FALSE(s.levels[2]->gameObject().activeSelf());
    EXPECT_FALSE(s.upgrading->activeSelf());
    EXPECT_FALSE(s.gift->gameObject().activeSelf());
    // _Reset shows the menu and hides every other screen.
    EXPECT_TRUE(s.mainMenu->activeSelf());
    // The scene is built with this screen and the completion screen on and the menu off, so these
    // states can only come from the reset.
    EXPECT_FALSE(s.gamePlay->activeSelf());
    EXPECT_FALSE(s.levelComplete->activeSelf());
    EXPECT_FALSE(s.failScreen->gameObject().activeSelf());
    EXPECT_FALSE(s.failOnEnd->gameObject().activeSelf());
    // The runner waits at the level start with its hands, its camera rig off.
    EXPECT_TRUE(s.player->TempStop);
    EXPECT_TRUE(s.player->CanMoveForword);
    // The whole position is taken over, sideways offset included: the first start lies at x = 0.5,
    // z = 10.
    EXPECT_EQ(s.player->transform().position(), s.levels[0]->StartingPosition->position());
    EXPECT_FLOAT_EQ(s.player->currentForwardSpeed(), 5);
    EXPECT_FLOAT_EQ(s.player->minLateral(), -1.5f);
    EXPECT_FLOAT_EQ(s.player->maxLateral(), 1.5f);
    EXPECT_FALSE(s.movingCamera->activeSelf());
    EXPECT_TRUE(s.hands->activeSelf());
    // The hands are built as a loose object, so finding them under the runner proves they were
    // attached again.
    EXPECT_EQ(s.hands->transform().parent(), &s.player->transform());

    touchDown();
    frame();
    EXPECT_TRUE(s.movingCamera->activeSelf());
    // Names count from one, so level index 0 is reported as LVL_1. The first entry comes from
    // creation, the other two from the touch.
    EXPECT_EQ(analytics(), (Lines{"Extras ABTest LocalDefault", "GameData LVL_1 Start", "start LVL_1"}));
    EXPECT_EQ(fakes.ads.calls, (Lines{"ShowBanner"}));
    EXPECT_FALSE(s.upgrading->activeSelf());
    EXPECT_FALSE(s.gift->gameObject().activeSelf());
}

TEST_F(GameManagerTest, FrameRateFollowsTheDisplayAndTestModeNeedsADevelopmentBuild) {
    eng::DeviceFacts facts;
    facts.refreshRate = 90;
    // Registered before the load, since the manager reads the display's refresh rate during its
    // creation.
    world.addSystem<eng::Device>(facts);
    GameData::SetLevelNo(1);
    GameData::SetVisibleLevelId(1);
    testMode = true;  // forces level 3 at double speed where test mode is honoured
    load();
    frame();
    if (GameManager::DevelopmentBuild()) {
        // LevelID counts from one, so 3 becomes index 2. Outside a development build the stored
        // index 1 stays, time runs at normal speed and the display's 90 Hz sets the frame rate.
        EXPECT_EQ(GameData::LevelNo(), 2);
        EXPECT_EQ(world.time().timeScale, 2);
        EXPECT_EQ(world.time().targetFrameRate, 30);
    } else {
        EXPECT_EQ(GameData::LevelNo(), 1);
        EXPECT_EQ(world.time().timeScale, 1);
        EXPECT_EQ(world.time().targetFrameRate, 90);
    }
}

TEST_F(GameManagerTest, AfterTheFirstCompletedLevelUpgradesAndGiftAreShown) {
    GameData::SetLevelNo(1);
    GameData::SetVisibleLevelId(1);
    load();
    EXPECT_TRUE(s.upgrading->activeSelf());
    EXPECT_TRUE(s.gift->gameObject().activeSelf());
    EXPECT_EQ(s.manager->CurrentLevel(), s.levels[1]);
}

// The visible number counts completed levels without limit, while the level index must stay inside
// the list. Once the visible number passes the list's length, the index is drawn at random at each
// load.
TEST_F(GameManagerTest, OnceEveryLevelIsCompletedEachCreationDrawsTheLevelAnew) {
    GameData::SetVisibleLevelId(20);  // beyond the three levels
    std::set<int> drawn;
    for (int attempt = 0; attempt < 30; ++attempt) {
        load();
        const int level = GameData::LevelNo();
        ASSERT_GE(level, 0);
        ASSERT_LT(level, 3);
        EXPECT_EQ(s.manager->CurrentLevel(), s.levels[static_cast<std::size_t>(level)]);
        drawn.insert(level);
    }
    EXPECT_EQ(drawn.size(), 3u);  // seeded: every level comes up within 30 draws
    // The reports keep counting past the list.
    clearRecords();
    touchDown();
    frame();
    // The visible number of 20 is reported as 21 even though only three levels exist, so the
    // reports do not reveal which level was drawn.
    EXPECT_EQ(analytics(), (Lines{"GameData LVL_21 Start", "start LVL_21"}));
}

TEST_F(GameManagerTest, BeforeTheListIsExhaustedTheStoredLevelIsKept) {
    GameData::SetLevelNo(2);
    GameData::SetVisibleLevelId(2);
    // Five loads make a stray redraw visible: with an even draw over three levels, index 2 would
    // come up five times running only once in 243.
    for (int attempt = 0; attempt < 5; ++attempt) {
        load();
        EXPECT_EQ(GameData::LevelNo(), 2);
    }
}

TEST_F(GameManagerTest, StoredLevelOutsideTheListIsClampedAndWrittenBack) {
    GameData::SetLevelNo(7);
    GameData::SetVisibleLevelId(1);
    load();
    EXPECT_EQ(GameData::LevelNo(), 2);
    EXPECT_EQ(s.manager->PreviousLevel(), s.levels[1]);
    // On the last level the next one is the level itself, not null.
    EXPECT_EQ(s.manager->NextLevel(), s.levels[2]);
}

TEST_F(GameManagerTest, RemoteStringSetsTheDifficultyOfTheLevelAtEachPosition) {
    struct Row {
        const char* remote;
        std::vector<int> expected;  // -1: a random 0..4
    };
    const Row rows[] = {
        {"", {4, 6, 8}},           // designer values kept
        {"3579", {3, 5, 7}},       // the fourth character has no level
        {"5a", {5, -1, 8}},        // a non-digit draws; levels past the string keep theirs
        {"x+-", {-1, -1, -1}},
    };
    for (const Row& row : rows) {
        // Each row overwrites the stored string, and the load rebuilds the levels with their
        // designer values, so no row sees the difficulties of the one before.
        prefs().setString("LvlDif", row.remote);
        load();
        for (std::size_t i = 0; i < 3; ++i) {
            const int d = s.levels[i]->difficulty;
            if (row.expected[i] < 0) {
                EXPECT_GE(d, 0) << row.remote << " level " << i;
                EXPECT_LE(d, 4) << row.remote << " level " << i;
            } else {
                EXPECT_EQ(d, row.expected[i]) << row.remote << " level " << i;
            }
        }
    }
}

TEST_F(GameManagerTest, ReportsTheAbValueAtEveryCreation) {
    load();
    prefs().setString("LvlDif", "357");
    load();
    // Neither load is followed by a touch, so each adds only its test-group line: LocalDefault
    // while nothing is stored, then the stored string.
    EXPECT_EQ(analytics(), (Lines{"Extras ABTest LocalDefault", "Extras ABTest 357"}));
}

TEST_F(GameManagerTest, FailCountDividesTheDifficultyOfTheCurrentLevel) {
    struct Row {
        int design;
        int failCount;  // 0 here: the key is absent
        int played;
    };
    // The division is whole-number: 6 / 3 = 2 and 7 / 2 = 3, with the remainder dropped. A missing
    // count and a count of 1 both leave the design value as it is.
    const Row rows[] = {{6, 3, 2}, {7, 2, 3}, {9, 0, 9}, {8, 1, 8}};
    for (const Row& row : rows) {
        designDifficulty = {row.design, 1, 1};
        // The key would otherwise survive from the previous row and divide the row that expects
        // none.
        prefs().deleteKey("FailCount0");
        if (row.failCount > 0) prefs().setInt("FailCount0", row.failCount);
        load();
        EXPECT_EQ(s.levels[0]->difficulty, row.played) << row.design << " / " << row.failCount;
        EXPECT_EQ(s.levels[1]->difficulty, 1);  // only the current level is divided
    }
}

TEST_F(GameManagerTest, OverrideKeyReplacesTheDifficultyAfterTheFailCount) {
    load();
    // The key is made of the object's name, the component's type and a fixed ending whose spelling
    // is part of the stored data. Renaming a level object or correcting the spelling would orphan
    // values already saved.
    EXPECT_EQ(GameManager::DifficultyOverrideKey(*s.levels[0]), "L1 (LevelProperties) Level Defficulty");
    prefs().setInt("FailCount0", 3);
    prefs().setInt("L1 (LevelProperties) Level Defficulty", 9);
    load();
    // The fail count alone would give 4 / 3 = 1, so a 9 shows that the override is applied last
    // and is not divided.
    EXPECT_EQ(s.levels[0]->difficulty, 9);
    EXPECT_EQ(s.levels[1]->difficulty, 6);
}

TEST_F(GameManagerTest, RoadMaterialsTakeTheLevelsTextureAndBorderColour) {
    eng::MaterialPtr road = eng::Material::create("Road");
    eng::MaterialPtr border = eng::Material::create("RoadBorder");
    eng::materialLibrary(world).addMaterial(road);
    eng::materialLibrary(world).addMaterial(border);
    GameData::SetLevelNo(1);
    GameData::SetVisibleLevelId(1);
    load();
    s.levels[1]->RoadTexture = "checker";
    s.levels[1]->RoadParaColor = {1, 0, 0, 1};
    s.manager->roadTexture = "Road";
    s.manager->roadBoundMat = "RoadBorder";
    // The load has already run a reset before these names were filled in, so it has to be called
    // again for them to take effect.
    s.manager->_Reset();
    EXPECT_EQ(road->mainTexture(), eng::materialLibrary(world).texture("checker"));
    EXPECT_EQ(border->color(), (eng::Color{1, 0, 0, 1}));

    game::testing::LogCapture log;
    s.levels[1]->RoadTexture = "NoSuchTexture";
    s.manager->roadBoundMat = "NoSuchMaterial";
    s.manager->_Reset();
    // A texture that cannot be found clears the road's old one instead of leaving the previous
    // level's in place, and the error names what was missing.
    EXPECT_EQ(road->mainTexture(), nullptr);
    EXPECT_TRUE(log.anyErrorContains("'NoSuchTexture'"));
    EXPECT_TRUE(log.anyErrorContains("'NoSuchMaterial'"));
}

TEST_F(GameManagerTest, ShopOpensBeforeTheThirdFifthEighthAndTenthLevel) {
    // Both lists must grow together, because the scene builder reads a reward for every
    // difficulty.
    designDifficulty.assign(12, 1);
    rewardedCash.assign(12, 10);
    for (int level = 0; level < 12; ++level) {
        GameData::SetLevelNo(level);
        // Kept below the list's length of 12, so the stored level is played and not a random one.
        GameData::SetVisibleLevelId(level);
        load();
        // These are indexes from zero: 2, 4, 7 and 9 stand for the third, fifth, eighth and tenth
        // level.
        const bool shop = level == 2 || level == 4 || level == 7 || level == 9;
        EXPECT_EQ(s.shop->activeSelf(), shop) << "level index " << level;
    }
}

// --- The run ---

TEST_F(GameManagerTest, FirstTouchStartsTheRunOnceLaterTouchesOnlySteer) {
    load();
    // A frame without a touch must leave the menu up, which shows that the run does not start by
    // itself.
    frame();
    EXPECT_TRUE(s.mainMenu->activeSelf());
    EXPECT_TRUE(s.touch->activeSelf());
    touchDown();
    frame();
    EXPECT_TRUE(game::FixedTouchField::Flag);
    EXPECT_FALSE(s.mainMenu->activeSelf());
    EXPECT_TRUE(s.gamePlay->activeSelf());
    EXPECT_FALSE(s.player->TempStop);
    EXPECT_FLOAT_EQ(s.gift->transform().localPosition().x, 100);  // pushed aside
    s.touchField->onPointerUp({});
    frame();
    touchDown();
    frame();
    // The second touch came after a release, yet the start is still reported only once.
    EXPECT_EQ(analytics(), (Lines{"Extras ABTest LocalDefault", "GameData LVL_1 Start", "start LVL_1"}));
    s.manager->ShowRandomGiftButton();
    // Brings the button back from the 100 units it was moved aside when the run started.
    EXPECT_FLOAT_EQ(s.gift->transform().localPosition().x, 0);
}

TEST_F(GameManagerTest, TouchAreaIsShownOnlyWithTheMenuOrTheGameScreen) {
    load();
    // Visibility is worked out during the frame, so each change to a screen needs one more frame
    // before the touch area follows.
    frame();
    EXPECT_TRUE(s.touch->activeSelf());
    s.mainMenu->setActive(false);
    frame();
    EXPECT_FALSE(s.touch->activeSelf());
    s.gamePlay->setActive(true);
    frame();
    EXPECT_TRUE(s.touch->activeSelf());
}

TEST_F(GameManagerTest, BackKeyQuitsAtOnce) {
    // One completed level makes the gift button visible, which gives the quit something to hide.
    GameData::SetVisibleLevelId(1);
    load();
    frame();
    ASSERT_TRUE(s.gift->gameObject().activeSelf());
    world.system<eng::Input>()->queue(eng::InputEvent::keyDown(eng::Key::Escape));
    frame();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_FALSE(s.mainMenu->activeSelf());
    EXPECT_FALSE(s.gift->gameObject().activeSelf());
}

TEST_F(GameManagerTest, CompletionAdvancesBothCountersAndReports) {
    GameData::SetLevelNo(1);
    GameData::SetVisibleLevelId(1);
    load();
    touchDown();
    frame();
    clearRecords();
    s.manager->LvlComplete();
    EXPECT_EQ(GameData::LevelNo(), 2);
    EXPECT_EQ(GameData::VisibleLevelId(), 2);
    EXPECT_TRUE(GameData::IsLvlComplete);
    // The reward belongs to the level just played, index 1 with 150, and not to the one the
    // counter now points at, which pays 200.
    EXPECT_EQ(s.manager->TempTotalCash, 150);
    EXPECT_FALSE(s.gamePlay->activeSelf());
    EXPECT_TRUE(s.levelComplete->activeSelf());
    // The completed level is reported as LVL_2 although the visible number has already moved on to
    // 2, which would read as LVL_3.
    EXPECT_EQ(analytics(), (Lines{"GameData LVL_2 Complete", "complete LVL_2"}));
}

TEST_F(GameManagerTest, FailureStopsTheRunCountsItAndReports) {
    load();
    touchDown();
    frame();
    clearRecords();
    s.manager->LvlFail("Hurdle");
    // A missing count is taken as 1, so the first failure stores 2 and the next attempt is played
    // at half the design difficulty. This is also why the finish line treats only counts above 1
    // as a retry.
    EXPECT_EQ(prefs().getInt("FailCount0", -1), 2);
    EXPECT_TRUE(s.player->TempStop);
    EXPECT_FALSE(s.mainCollider->enabled());
    EXPECT_FALSE(s.gamePlay->activeSelf());
    EXPECT_TRUE(s.failScreen->gameObject().activeSelf());
    EXPECT_EQ(analytics(), (Lines{"GameData LVL_1 Fail Hurdle", "fail LVL_1"}));
    s.manager->LvlFail("RampFall");
    // Each call counts, even when the run has already failed and no reload came between.
    EXPECT_EQ(prefs().getInt("FailCount0", -1), 3);
}

TEST_F(GameManagerTest, ReviveRunsOnFromTwentyUnitsBackAndRestoresTheMainCake) {
    load();
    touchDown();
    frame();
    s.player->transform().setPosition({1.0f, 0.5f, 40.0f});
    s.manager->LvlFail("Hurdle");
    frame();
    s.manager->Revive();
    EXPECT_TRUE(s.gamePlay->activeSelf());
    EXPECT_FALSE(s.failScreen->gameObject().activeSelf());
    EXPECT_FALSE(s.player->TempStop);
    // Only the distance and the sideways position change: z goes from 40 back to 20, x returns to
    // the middle and the height of 0.5 is kept.
    EXPECT_EQ(s.player->transform().position(), (eng::Vec3{0, 0.5f, 20.0f}));
    world.runFor(1.9);
    EXPECT_FALSE(s.mainCollider->enabled());  // still untouchable
    // The two checks, at 1.9 s and 2.1 s after the revival, bracket a protected time of two
    // seconds.
    world.runFor(0.2);
    EXPECT_TRUE(s.mainCollider->enabled());
}

TEST_F(GameManagerTest, FailureAtTheEndingReloadsAfterTwoSeconds) {
    struct Row {
        const char* reason;
        Lines ads;
    };
    // The reason text decides whether an advert goes with the reload; only the second one asks for
    // it.
    const Row rows[] = {{"BeforeAnim", {}}, {"FinishAnim", {"ShowInterstitial OnFail_Anim"}}};
    for (const Row& row : rows) {
        // The stored fail count would otherwise carry over and the second row would end at 3
        // instead of 2.
        prefs().deleteAll();
        load();
        touchDown();
        frame();
        clearRecords();
        const int loads = world.sceneLoads();
        s.manager->LvlFailOnEnd(row.reason);
        // Its card shows why until the reload.
        EXPECT_TRUE(s.failOnEnd->gameObject().activeSelf()) << row.reason;
        EXPECT_TRUE(s.player->TempStop) << row.reason;
        // Checks just before and just after two seconds, at 1.95 s and 2.05 s, so an early reload
        // is caught as well as a late one. The advert must not be asked for before then either.
        world.runFor(1.95);
        EXPECT_EQ(world.sceneLoads(), loads) << row.reason;
        EXPECT_TRUE(fakes.ads.calls.empty()) << row.reason;
        world.runFor(0.1);
        EXPECT_EQ(world.sceneLoads(), loads + 1) << row.reason;
        EXPECT_EQ(fakes.ads.calls, row.ads) << row.reason;
        EXPECT_EQ(prefs().getInt("FailCount0", -1), 2) << row.reason;
        // The reload is a fresh attempt at the same level index.
        EXPECT_EQ(analytics(), (Lines{"GameData LVL_1 Fail " + std::string(row.reason), "fail LVL_1",
                                      "GameData LVL_1 Restart", "Extras ABTest LocalDefault"}))
            << row.reason;
        EXPECT_EQ(GameData::LevelNo(), 0);
    }
}

TEST_F(GameManagerTest, RestartWithoutAnInterstitialReloadsAtTheEndOfTheFrame) {
    struct Row {
        bool interstitialReady;
        bool loadingPanel;
    };
    // Either gap is enough to skip the advert: none ready although the overlay is there, or one
    // ready with no overlay to show it. The finish line differs, since it asks directly when the
    // overlay is missing.
    for (const Row row : {Row{false, true}, Row{true, false}}) {
        fakes.ads.interstitialReady = row.interstitialReady;
        withLoadingPanel = row.loadingPanel;
        load();
        touchDown();
        frame();
        clearRecords();
        const int loads = world.sceneLoads();
        s.manager->RestartGame();
        // The reload waits for the end of the frame, so the caller's scene objects are still there
        // when RestartGame() returns.
        EXPECT_EQ(world.sceneLoads(), loads);
        frame();
        EXPECT_EQ(world.sceneLoads(), loads + 1);
        EXPECT_EQ(analytics(), (Lines{"GameData LVL_1 InGame_Restart", "Extras ABTest LocalDefault"}));
        EXPECT_TRUE(fakes.ads.calls.empty());
        // Gives the second row the same static touch state that SetUp gives the first.
        game::FixedTouchField::ResetStatics();
    }
}

TEST_F(GameManagerTest, RestartWithAnInterstitialShowsItThroughTheOverlayThenReloads) {
    load();
    touchDown();
    frame();
    clearRecords();
    // Taken before the call, so the later checks measure only the reloads this restart causes.
    const int loads = world.sceneLoads();
    s.manager->RestartGame();
    EXPECT_EQ(analytics(), (Lines{"GameData LVL_1 InGame_Restart"}));  // reported at once
    world.runFor(0.75);
    EXPECT_TRUE(fakes.ads.calls.empty());
    EXPECT_EQ(world.sceneLoads(), loads);
    world.runFor(0.1);  // the overlay's bar passes 80%
    EXPECT_EQ(fakes.ads.calls, (Lines{"ShowInterstitial InGame_Restart"}));
    // The advert request and the reload fall in the same short window, between 0.75 s and 0.85 s
    // after the restart.
    EXPECT_EQ(world.sceneLoads(), loads + 1);
}

// --- Keys, coins, chance ---

TEST_F(GameManagerTest, KeysLightAtMostTheFirstThreeIcons) {
    keyIcons = 4;
    load();
    struct Row {
        int keys;
        std::vector<bool> lit;
    };
    // The last row goes down from 5 keys to 2, so it also proves that icons are switched off again
    // and not only lit.
    const Row rows[] = {
        {0, {false, false, false, false}},
        {1, {true, false, false, false}},
        {3, {true, true, true, false}},
        {5, {true, true, true, false}},
        {2, {true, true, false, false}},
    };
    for (const Row& row : rows) {
        s.manager->SetKeys(row.keys);
        // The stored count has no upper limit of three: 5 keys are kept as 5 while only three
        // icons light up.
        EXPECT_EQ(prefs().getInt("KeyVal", -1), row.keys);
        EXPECT_EQ(s.manager->Keys(), row.keys);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(s.keyBar->keys[i]->activeSelf(), row.lit[i]) << row.keys << " keys, icon " << i;
    }
}

TEST_F(GameManagerTest, CheckDifficultyIsNeverTrueAtZeroAndAlwaysAtTen) {
    load();
    int atFive = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(s.manager->CheckDifficulty(0));
        EXPECT_FALSE(s.manager->CheckDifficulty(-3));
        EXPECT_TRUE(s.manager->CheckDifficulty(10));
        EXPECT_TRUE(s.manager->CheckDifficulty(12));
        atFive += s.manager->CheckDifficulty(5) ? 1 : 0;
    }
    // At difficulty 5 about 100 of the 200 draws should pass. The standard deviation is about 7,
    // so limits of 60 and 140 leave more than five deviations on each side.
    EXPECT_GT(atFive, 60);
    EXPECT_LT(atFive, 140);
}

TEST_F(GameManagerTest, AddCashNeverTakesTheBalanceBelowZero) {
    load();
    s.manager->AddCash(250);
    s.manager->AddCash(-100);
    EXPECT_EQ(GameData::Coins(), 150);
    // Taking 1000 from 150 ends at 0, not at -850; the part that cannot be paid is dropped.
    s.manager->AddCash(-1000);
    EXPECT_EQ(GameData::Coins(), 0);
}

TEST_F(GameManagerTest, OneLevelPlayedIsStoredAsAFlag) {
    // No scene is loaded in this test, because the flag is read and written through static calls
    // that need only the preferences.
    EXPECT_FALSE(GameManager::OneLevelPlayed());
    GameManager::SetOneLevelPlayed(true);
    EXPECT_EQ(prefs().getInt("OneLevelPlayed", -1), 1);
    EXPECT_TRUE(GameManager::OneLevelPlayed());
    prefs().setInt("OneLevelPlayed", 2);  // only 1 means played
    EXPECT_FALSE(GameManager::OneLevelPlayed());
}

TEST_F(GameManagerTest, CountsTheParticleSystemsOfActiveObjects) {
    load();
    world.createObject("Sparks").addComponent<eng::ParticleSystem>();
    world.createObject("Smoke").addComponent<eng::ParticleSystem>();
    // Its object is switched off, so it must be left out. The scene builder adds no particle
    // systems, which makes the expected count exactly the other two.
    world.createObject("Hidden").addComponent<eng::ParticleSystem>().gameObject().setActive(false);
    auto& text = world.createObject("Counter").addComponent<eng::Text>();
    s.manager->GetParticleNumber(text);
    EXPECT_EQ(text.text, "2");
}

// --- Singleton and event ---

TEST_F(GameManagerTest, InstanceIsRefilledAfterAReloadAndASecondManagerDoesNotReplaceIt) {
    game::testing::LogCapture log;  // the second manager has no levels to prepare
    load();
    GameManager* first = s.manager;
    EXPECT_EQ(GameManager::Instance(), first);
    eng::GameObject& extra = world.createObject("SecondManager");
    // Switched off before the component is added, so that the second manager wakes at the
    // setActive(true) below, as the scene's own manager does.
    extra.setActive(false);
    extra.addComponent<GameManager>();
    extra.setActive(true);
    EXPECT_EQ(GameManager::Instance(), first);
    load();
    // The first manager went with its scene, so the instance has to follow to the new one and not
    // keep pointing at the old.
    EXPECT_EQ(GameManager::Instance(), s.manager);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST(GameManagerOnChange, HandlersAreRemovedByIdAndChangesWaitForTheNextInvoke) {
    GameManager::OnChange event;
    std::vector<std::string> calls;
    // Captured by reference and filled in below before the event is invoked, so the first handler
    // removes the right one.
    GameManager::OnChange::Id second = 0;
    event.add([&] {
        calls.push_back("a");
        event.remove(second);
        event.add([&] { calls.push_back("late"); });
    });
    second = event.add([&] { calls.push_back("b"); });
    event.invoke();
    // The second handler still runs in the round in which it is removed, and the one added during
    // that round does not run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(event.remove(second));
    // What remains is the first handler and the late one.
    EXPECT_EQ(event.count(), 2);
    GameManager::OnChange copy = event;  // a clone starts with no handlers
    EXPECT_EQ(copy.count(), 0);
}

// --- An empty level list ---

TEST_F(GameManagerTest, EmptyLevelListIsReportedAndTheSceneStillRuns) {
    designDifficulty.clear();
    rewardedCash.clear();
    // Capturing starts before the load because the error is raised while the manager is being
    // created.
    game::testing::LogCapture log;
    load();
    EXPECT_EQ(s.manager->CurrentLevel(), nullptr);
    EXPECT_EQ(s.manager->PreviousLevel(), nullptr);
    EXPECT_TRUE(log.anyErrorContains("Levels list is empty"));
    EXPECT_TRUE(log.anyErrorContains("scene 'game'"));
    // The three causes are reported once for the whole creation, so both texts above belong to the
    // same message.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(s.mainMenu->activeSelf());
    // From here on the test walks through a run with no current level; each of these calls has to
    // cope with the null level, and the reward stays at 0.
    touchDown();
    frame();
    s.manager->LvlComplete();
    s.manager->SpawnEnding();
    EXPECT_EQ(s.manager->TempTotalCash, 0);
}

// --- Time away ---

TEST_F(GameManagerTest, AwayTimeComparesTheStoredExitWithTheClock) {
    struct Row {
        game::LocalDateTime exit;  // year and seconds unused
        game::LocalDateTime now;
        int minutes;
        bool away;
    };
    // On the same day the difference is counted in minutes and the limit itself is enough: 9:40 to
    // 10:10 is 30. A different day or month counts as away whatever the limit, so one minute
    // across midnight satisfies even 600.
    const Row rows[] = {
        {{2024, 5, 3, 10, 20}, {2024, 5, 3, 10, 50}, 30, true},    // same hour, exactly 30
        {{2024, 5, 3, 10, 21}, {2024, 5, 3, 10, 50}, 30, false},   // 29 minutes
        {{2024, 5, 3, 9, 40}, {2024, 5, 3, 10, 10}, 30, true},     // across the hour
        {{2024, 5, 3, 9, 41}, {2024, 5, 3, 10, 10}, 30, false},
        {{2024, 5, 3, 11, 0}, {2024, 5, 3, 10, 10}, 0, false},     // stored later in the day
        {{2024, 5, 2, 23, 59}, {2024, 5, 3, 0, 0}, 600, true},     // another day
        {{2024, 4, 3, 10, 10}, {2024, 5, 3, 10, 10}, 600, true},   // another month
        {{2023, 5, 3, 10, 10}, {2024, 5, 3, 10, 20}, 30, false},   // the year is not compared
    };
    // Installed before the load, so that the manager never sees the real time. Its source reads
    // the stored value at each call, which lets set() move the clock later.
    flowtest::FixedClock clock({2024, 5, 3, 10, 0});
    load();
    for (const Row& row : rows) {
        // The clock is first put at the exit so that SetExitTime() stores it, then moved to the
        // time of the comparison.
        clock.set(row.exit);
        s.manager->SetExitTime();
        clock.set(row.now);
        EXPECT_EQ(s.manager->AwayTime(row.minutes), row.away)
            << row.exit.month << "/" << row.exit.day << " " << row.exit.hour << ":" << row.exit.minute << " -> "
            << row.now.hour << ":" << row.now.minute << " for " << row.minutes;
    }
}

TEST_F(GameManagerTest, FreshInstallIsNeverAwayAndLeavingTheSceneStoresTheExitTime) {
    flowtest::FixedClock clock({2024, 7, 14, 18, 45});
    load();
    // Wiped after the load, so that no exit time is stored when the checks run. It then counts as
    // no time away: one minute is not reached, zero minutes are.
    prefs().deleteAll();
    EXPECT_FALSE(s.manager->AwayTime(1));
    EXPECT_TRUE(s.manager->AwayTime(0));
    load();  // the old manager is disabled as the scene goes
    // All four parts come from the fixed clock, and no call to SetExitTime() is made here, so the
    // values can only have been stored as the old manager went.
    EXPECT_EQ(prefs().getInt("ExitMonth", -1), 7);
    EXPECT_EQ(prefs().getInt("ExitDay", -1), 14);
    EXPECT_EQ(prefs().getInt("ExitHour", -1), 18);
    EXPECT_EQ(prefs().getInt("ExitMinute", -1), 45);
}

// --- Timed sequences ---

TEST_F(GameManagerTest, TimerCountsDownToItsLimitThenCompletesOnce) {
    load();
    eng::GameObject& panel = world.createObject("Panel");
    eng::GameObject& sliderObject = world.createObject("Slider", &panel.transform());
    // Starts hidden to show that the timer itself switches the slider on.
    sliderObject.setActive(false);
    auto& slider = sliderObject.addComponent<eng::Image>();
    auto& label = world.createObject("Label", &panel.transform()).addComponent<eng::Text>();
    auto& host = panel.addComponent<game::FailScreen>();  // any component can run it
    int completions = 0;
    // The routine runs to its first wait inside this call, so the slider and its fill can be
    // checked before any frame. No frame has passed since the world was made, so the first
    // subtraction takes nothing away.
    host.startRoutine(GameManager::Timer(1.0f, 0.5f, &slider, &label, [&] { ++completions; }));
    EXPECT_TRUE(sliderObject.activeSelf());
    EXPECT_FLOAT_EQ(slider.fillAmount(), 0.2f);  // 1.0 on the fixed 5 s scale
    // 0.25 s frames: 1.0 -> 0.75 -> 0.5, and the frame after that finds the limit reached.
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_EQ(completions, 0);
    // On the fixed scale of five seconds the limit of 0.5 gives 0.5 / 5 = 0.1.
    EXPECT_FLOAT_EQ(slider.fillAmount(), 0.1f);
    EXPECT_EQ(label.text, "0.500 sec");
    world.step(0.25f);
    EXPECT_EQ(completions, 1);
    // Ten more frames show that the routine has ended and does not call back again.
    world.runFrames(10, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(GameManagerTest, TimerTextShowsThreeDecimals) {
    load();
    eng::GameObject& panel = world.createObject("Panel");
    auto& label = world.createObject("Label", &panel.transform()).addComponent<eng::Text>();
    auto& host = panel.addComponent<game::FailScreen>();
    world.step(0.25f);  // the first countdown step subtracts this frame's time
    // The slider is optional, so null is passed for it. The countdown shows 3.0 - 0.25 = 2.750 at
    // once and is not run to its end here.
    host.startRoutine(GameManager::Timer(3.0f, 0.0f, nullptr, &label, nullptr));
    EXPECT_EQ(label.text, "2.750 sec");
}

TEST_F(GameManagerTest, DelayCallsBackOnceAfterItsTime) {
    load();
    int calls = 0;
    s.manager->startRoutine(GameManager::Delay([&] { ++calls; }, 0.5f));
    // Steps of 0.05 s put the checks at 0.45 s and 0.55 s, one step either side of the delay, so
    // rounding in the summed time cannot decide the result.
    world.runFor(0.45, 0.05f);
    EXPECT_EQ(calls, 0);
    world.runFor(0.1, 0.05f);
    EXPECT_EQ(calls, 1);
    world.runFor(1.0, 0.05f);
    EXPECT_EQ(calls, 1);
}

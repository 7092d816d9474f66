/*
 * Tests the splash component both as a set of hooks called from outside (Accept, OnAccept,
 * OnLoadingLevel) and through its own StartDelay sequence, which imports the remote difficulty,
 * fills the bar and loads the game scene. The scene has to be loaded first, since its builder sets
 * the pointers the tests use.
 */
#include "game/splash/Splash.h"

#include <gtest/gtest.h>

#include "../services/Fakes.h"
#include "engine/ui/Image.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace {

struct SplashFixture : ::testing::Test {
    eng::World world;
    game::testing::ServiceFakes fakes;
    game::Splash* splash = nullptr;
    eng::Image* bar = nullptr;
    eng::GameObject* loading = nullptr;
    bool gameLoaded = false;

    void SetUp() override {
        world.registerScene("game", [this](eng::World&) { gameLoaded = true; });
        world.registerScene("splash", [this](eng::World& w) {
            eng::GameObject& object = w.createObject("Splash");
            // Inactive until Loading and FillBar are assigned, because the component hides the
            // loading object as it comes alive.
            object.setActive(false);
            splash = &object.addComponent<game::Splash>();
            loading = &w.createObject("Loading");
            bar = &w.createObject("Bar").addComponent<eng::Image>();
            splash->Loading = loading;
            splash->FillBar = bar;
            splash->ShaderVar = "";
            object.setActive(true);
        });
    }
};

}  // namespace

TEST_F(SplashFixture, EveryStartForgetsThatALevelWasPlayedAndHidesTheLoadingUntilAccepted) {
    game::GameManager::SetOneLevelPlayed(true);
    world.loadSceneNow("splash");
    EXPECT_FALSE(loading->activeSelf());
    world.step(0.1f);
    EXPECT_FALSE(game::GameManager::OneLevelPlayed());

    // Set again so that the check after Accept proves Accept clears the flag itself, not just the
    // start.
    game::GameManager::SetOneLevelPlayed(true);
    splash->Accept();
    EXPECT_EQ(game::GameData::PP(), 1);
    EXPECT_FALSE(game::GameManager::OneLevelPlayed());
    splash->OnAccept();
    EXPECT_TRUE(loading->activeSelf());
    splash->OnLoadingLevel(0.4f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
}

TEST_F(SplashFixture, ItsOwnSequenceImportsTheRemoteDifficultyAndFillsFromAFifthToFullInFourSeconds) {
    fakes.remoteConfig.values["LvlDif"] = "0123";
    world.loadSceneNow("splash");
    world.step(0.1f);
    splash->StartDelay();
    EXPECT_EQ(game::GameData::LevelDificulty(), "0123");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f);
    world.runFor(2.0, 0.1f);
    // The fill is linear from 0.2 to 1 over 4 s: after 2 s it is 0.2 + 0.8 * 2 / 4 = 0.6.
    EXPECT_NEAR(bar->fillAmount(), 0.6f, 1e-4f);
    // 3.9 s in total is still too early; the next 0.2 s pass the 4 s mark and load the game.
    world.runFor(1.9, 0.1f);
    EXPECT_FALSE(gameLoaded);
    world.runFor(0.2, 0.1f);
    EXPECT_TRUE(gameLoaded);
}

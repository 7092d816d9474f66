#include "game/services/SplashPopup.h"

#include <gtest/gtest.h>

#include "Fakes.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"

namespace {

// Writes into the fixture, which outlives the splash scene.
class RecordingSplash : public eng::ComponentOf<RecordingSplash, game::SplashBase> {
public:
    // Both pointers are null until the scene builder sets them, which has to happen before the
    // first hook is called.
    std::vector<std::string>* calls = nullptr;
    std::vector<float>* progress = nullptr;
    void OnAccept() override { calls->push_back("OnAccept"); }
    void OnLoadingLevel(float value) override { progress->push_back(value); }
};

struct SplashFixture : ::testing::Test {
    eng::World world;
    game::testing::LogCapture log;
    std::vector<std::string> calls;
    std::vector<float> progress;
    bool gameLoaded = false;
    game::SplashPopup* popup = nullptr;
    eng::GameObject* panel = nullptr;

    void SetUp() override {
        // Records the request and never calls the completion, so these tests also show that
        // loading doesn't wait for the consent answer.
        game::Services::setConsentGatherer([this](bool, bool, game::ConsentCompletion) { calls.push_back("Consent"); });
        world.registerScene("game", [this](eng::World&) { gameLoaded = true; });
        world.registerScene("splash", [this](eng::World& w) {
            w.createObject("AdsManager").addComponent<game::AdsManager>();
            auto& splash = w.createObject("Splash").addComponent<RecordingSplash>();
            splash.calls = &calls;
            splash.progress = &progress;
            panel = &w.createObject("PolicyPanel");
            panel->setActive(false);
            eng::GameObject& popupObject = w.createObject("SplashPopup");
            // Kept inactive until its fields are filled in, so the popup doesn't come alive
            // without its panel, splash and loading time.
            popupObject.setActive(false);
            popup = &popupObject.addComponent<game::SplashPopup>();
            popup->PolicyPanel = panel;
            popup->Splash = &splash;
            popup->LoadingSeconds = 1.0f;
            popupObject.setActive(true);
        });
    }
    // The gatherer is held statically and its lambda points at this fixture, so it has to go
    // before the fixture does.
    void TearDown() override { game::Services::setConsentGatherer({}); }
};

}  // namespace

TEST_F(SplashFixture, WaitsForThePolicyThenLoadsTheGameWhileShowingProgress) {
    world.loadSceneNow("splash");
    // Twice the loading time passes without an accept, so a load that ignored the policy would
    // show here.
    world.runFor(2.0, 0.1f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(progress.empty());

    popup->AcceptPolicy();
    EXPECT_EQ(game::GameData::PP(), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"OnAccept", "Consent"}));

    world.runFor(0.9, 0.1f);
    EXPECT_FALSE(gameLoaded);
    // Brings the total to 1.1 s, just past the 1.0 s of LoadingSeconds; at 0.9 s the game was not
    // loaded yet.
    world.runFor(0.2, 0.1f);
    EXPECT_TRUE(gameLoaded);
    // Makes sure front() and back() have something to read before they are used.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
}

TEST_F(SplashFixture, APolicyAcceptedOnAnEarlierRunGoesStraightToLoading) {
    game::GameData::SetPP(1);
    world.loadSceneNow("splash");
    world.step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnAccept", "Consent"}));
    EXPECT_FALSE(panel->activeSelf());
    world.runFor(1.0, 0.1f);
    EXPECT_TRUE(gameLoaded);
}

TEST_F(SplashFixture, AcceptingThroughTheSplashOwnButtonAlsoStartsTheLoad) {
    world.loadSceneNow("splash");
    world.step(0.1f);
    game::GameData::SetPP(1);  // the splash component's Accept stores "PP" itself
    // The popup finds the stored value during this step without its own AcceptPolicy being called,
    // and the accept hook still runs once.
    world.step(0.1f);
    EXPECT_TRUE(popup->Accepted());
    EXPECT_EQ(calls, (std::vector<std::string>{"OnAccept", "Consent"}));
}

TEST_F(SplashFixture, TheLoadWaitsWhileTheGameIsFrozenBehindTheConsentForm) {
    game::GameData::SetPP(1);
    world.loadSceneNow("splash");
    world.step(0.1f);
    // A time scale of zero stops the loading time, so 5 s of stepping don't count towards the 1 s
    // needed.
    world.setTimeScale(0);
    world.runFor(5.0, 0.1f);
    EXPECT_FALSE(gameLoaded);
    world.setTimeScale(1);
    world.runFor(1.0, 0.1f);
    EXPECT_TRUE(gameLoaded);
}

TEST_F(SplashFixture, TheBarWaitsForTheRemoteValuesAtMostTheirWaitAndHandsTheDifficultyToTheGame) {
    struct Case {
        const char* name;
        double arrivesAfter;  // seconds after the accept; < 0: never
        double loadedAfter;   // when the game scene is asked for
        std::string difficulty;
    };
    // LoadingSeconds is 1, so both cases load later than that: at 2 s when the values come, and at
    // 5 s when the wait runs out. In the second case the stored difficulty stays empty.
    const Case cases[] = {
        {"values arrive after 2 s", 2.0, 2.0, "0921"},
        {"values never arrive", -1.0, 5.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::testing::FakeRemoteConfig remote;
        remote.ready = false;
        game::ScopedService<game::RemoteConfigService> remoteScope(remote);
        // Both cases share one world and its stored values, so the difficulty and the loaded flag
        // are reset for each.
        game::GameData::SetLevelDificulty("");
        game::GameData::SetPP(1);
        gameLoaded = false;
        world.loadSceneNow("splash");
        world.step(0.1f);  // accepted at once: PP was stored
        double waited = 0;
        // The 10 s limit ends the loop if the game never loads, and the check on "waited" then
        // fails.
        while (!gameLoaded && waited < 10) {
            // "waited" is a sum of 0.1 steps and can land a hair under 2.0; the small tolerance
            // keeps the arrival on the intended step.
            if (c.arrivesAfter >= 0 && waited >= c.arrivesAfter - 1e-6) {
                remote.ready = true;
                remote.values["LvlDif"] = "0921";
            }
            // The bar must stay short of full until about one and a half steps before the load is
            // due.
            if (waited < c.loadedAfter - 0.15) {
                EXPECT_LT(popup->Progress(), 1.0f) << "at " << waited << " s";
            }
            world.step(0.1f);
            waited += 0.1;
        }
        EXPECT_NEAR(waited, c.loadedAfter, 0.15);
        EXPECT_EQ(game::GameData::LevelDificulty(), c.difficulty);
    }
}

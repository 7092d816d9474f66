// The shipped game from a fresh data folder starts at the splash: the bot
// reads and accepts the terms, answers the consent form and plays level 1, all
// through the input a player gives. A second start from the same folder asks
// neither again.
#include <algorithm>

#include "tests/app/AppScenario.h"
#include "game/flow/SplashScene.h"
#include "game/presentation/ConsentFormView.h"
#include "engine/ui/Image.h"
#include "game/services/LocalConsentService.h"

namespace {

using namespace apptest;

struct SplashSeen {
    bool terms = false;
    bool consentForm = false;
    bool frozenBehindForm = false;
    bool barMoved = false;
};

// Runs the splash until the game scene takes over, noting what showed on the way.
SplashSeen passSplash(app::GameSession& session) {
    eng::World& world = session.world();
    SplashSeen seen;
    const bool reached = runUntil(
        world,
        [&] {
            seen.terms |= world.find("Canvas/TermsPanel") != nullptr;
            if (session.consent().formView()) {
                seen.consentForm = true;
                seen.frozenBehindForm |= world.time().timeScale == 0;
            }
            if (eng::GameObject* bar = world.find("Canvas/Loading/Bar/FillBar"))
                if (auto* image = bar->getComponent<eng::Image>()) seen.barMoved |= image->fillAmount() > 0.5f;
            return world.sceneName() == game::kGameSceneName;
        },
        60);
    EXPECT_TRUE(reached) << "the splash never handed over to the game scene";
    return seen;
}

}  // namespace

TEST(Splash, AFreshInstallAcceptsTheTermsAnswersConsentAndPlaysLevelOneWithTheServedDifficulty) {
    resetProcessState();
    TempData temp("splash-fresh");
    app::Options o = botOptions(temp.dir);
    o.splash = true;
    o.remote = {"LvlDif=3210"};
    {
        app::GameSession session(o, SUGARLINE_CONTENT_DIR);
        eng::World& world = session.world();
        ASSERT_EQ(world.sceneName(), game::kSplashSceneName);
        const SplashSeen seen = passSplash(session);
        EXPECT_TRUE(seen.terms);
        EXPECT_TRUE(seen.consentForm);
        EXPECT_TRUE(seen.frozenBehindForm);
        EXPECT_TRUE(seen.barMoved);
        EXPECT_EQ(game::GameData::PP(), 1);
        EXPECT_EQ(world.prefs().getInt(game::LocalConsentService::kStatusKey, 0), game::ConsentStatus::Obtained);
        EXPECT_EQ(world.time().timeScale, 1.0f);

        ASSERT_TRUE(runUntil(world, [] { return game::GameData::VisibleLevelId() >= 1; }, 300))
            << "level 1 was not completed";
        const std::vector<std::string> events = eventNames(session);
        ASSERT_GE(events.size(), 3u);
        EXPECT_TRUE(events[0].starts_with("RAM:")) << events[0];
        // The very first game scene already reports the served value.
        EXPECT_EQ(events[1], "ABTest:3210");
        EXPECT_NE(std::find(events.begin(), events.end(), "progression:complete"), events.end());
    }
    resetProcessState();
    {
        app::GameSession again(o, SUGARLINE_CONTENT_DIR);
        const SplashSeen seen = passSplash(again);
        EXPECT_FALSE(seen.terms) << "the terms are asked once";
        EXPECT_FALSE(seen.consentForm) << "the consent answer is kept";
        EXPECT_TRUE(seen.barMoved);
    }
}

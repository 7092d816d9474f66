/*
 * Checks the fail screen: a bar that drains for five seconds, a continue button that revives only
 * through a watched video, and a retry button that reloads the scene. build dresses the flow scene
 * and wires the video's reward to Skip and the retry press to Retry. failRun then brings a run to
 * its failure, after which the tests let time pass or press a button. Running out of time changes
 * nothing but the bar, so the screen goes on waiting for a press.
 */
#include "game/flow/FailScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ShowRewardedAd.h"

#include "FlowScene.h"

using flowtest::FlowFixture;
using game::FailScreen;
using Lines = std::vector<std::string>;

namespace {

// The flow scene with the fail screen dressed as the game scene has it: a bar,
// a continue button that asks for a rewarded video whose reward is Skip, and a
// retry button. FailOnEnd gets a continue button only.
class FailScreenTest : public FlowFixture {
protected:
    eng::Image* bar = nullptr;
    eng::Button* continueButton = nullptr;
    eng::Button* retryButton = nullptr;
    eng::Button* endContinueButton = nullptr;
    // Handed to the screen in build, so a test has to set it before failRun.
    eng::AnimationCurve behavior = eng::AnimationCurve::linear(0, 0, 1, 1);

    void SetUp() override {
        world.addSystem<eng::Device>(*eng::Device::profile("high"));
        FlowFixture::SetUp();
        writeLayouts();
    }

    void build(eng::World& w) override {
        FlowFixture::build(w);
        FailScreen& screen = *s.failScreen;
        eng::Transform& root = screen.transform();
        bar = &w.createObject("Timer", &root).addComponent<eng::Image>();
        screen.Bar = bar;
        screen.Behavior = behavior;

        eng::GameObject& cont = w.createObject("ContinueButton", &root);
        continueButton = &cont.addComponent<eng::Button>();
        auto& video = cont.addComponent<game::ShowRewardedAd>();
        video.PanelName = "FailScreen";
        video.Location = "Revive";
        eng::Ref<FailScreen> self(&screen);
        video.OnRewarded.addListener([self] {
            if (self) self->Skip();
        });
        screen.RewardBtn = continueButton;

        retryButton = &w.createObject("RetryButton", &root).addComponent<eng::Button>();
        retryButton->onClick.addListener([self] {
            if (self) self->Retry();
        });
        screen.NormalBtn = retryButton;

        endContinueButton = &w.createObject("ContinueButton", &s.failOnEnd->transform()).addComponent<eng::Button>();
        s.failOnEnd->RewardBtn = endContinueButton;
    }

    // A run that has just failed on the track; the screen is up.
    void failRun() {
        load();
        touchDown();
        frame();
        s.manager->LvlFail("Hurdle");
        // Drops what was recorded up to and including the failure, so the tests see only what the
        // fail screen itself causes.
        fakes.analytics.events.clear();
        fakes.ads.calls.clear();
    }
    // True only while all three signs of failure hold, so a single one changing already makes it
    // false. That is why the continue test checks each sign separately after a revive.
    bool failedStill() const {
        return s.failScreen->gameObject().activeSelf() && !s.gamePlay->activeSelf() && s.player->TempStop;
    }
};

}  // namespace

// --- Countdown ---

TEST_F(FailScreenTest, TheBarEmptiesOverFiveSecondsAlongTheCurve) {
    struct Row {
        const char* what;
        eng::AnimationCurve curve;
        double seconds;
        float fill;
    };
    // The expected fill is 1 minus the curve at seconds / 5. For the ease row t = 1.25 / 5 = 0.25
    // and the curve gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, which leaves about 0.84. Waiting
    // 5.1 s puts t past the end, where the last key's value holds: 1 leaves an empty bar, 0.5
    // leaves it half full.
    const Row rows[] = {
        {"linear, halfway", eng::AnimationCurve::linear(0, 0, 1, 1), 2.5, 0.5f},
        {"linear, at the end", eng::AnimationCurve::linear(0, 0, 1, 1), 5.1, 0.0f},
        {"ease in and out, a quarter in", eng::AnimationCurve::easeInOut(0, 0, 1, 1), 1.25, 1 - 0.15625f},
        {"curve that stops halfway", eng::AnimationCurve::linear(0, 0, 1, 0.5f), 5.1, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        behavior = row.curve;
        failRun();
        EXPECT_TRUE(s.failScreen->countingDown());
        world.runFor(row.seconds);
        EXPECT_NEAR(bar->fillAmount(), row.fill, 0.01f);
    }
}

TEST_F(FailScreenTest, TheCountdownEndsAtFiveSecondsAndNothingHappensWhenItRunsOut) {
    failRun();
    // 4.9 s and then 5.1 s in total bracket the five-second end with a tenth of a second to spare
    // on each side.
    world.runFor(4.9);
    EXPECT_TRUE(s.failScreen->countingDown());
    world.runFor(0.2);
    EXPECT_FALSE(s.failScreen->countingDown());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);

    const int loads = world.sceneLoads();
    world.runFor(10);
    EXPECT_TRUE(failedStill());
    EXPECT_EQ(world.sceneLoads(), loads);
    EXPECT_TRUE(fakes.analytics.events.empty());
    EXPECT_TRUE(fakes.ads.calls.empty());
}

TEST_F(FailScreenTest, ShowingTheScreenAgainRestartsTheCountdownAndFreesTheButtons) {
    failRun();
    world.runFor(3);
    // Locked by hand, so that finding the buttons live again proves the second showing freed them.
    continueButton->interactable = false;
    retryButton->interactable = false;
    s.failScreen->gameObject().setActive(false);
    EXPECT_FALSE(s.failScreen->countingDown());  // hidden: the countdown ended with it
    s.failScreen->gameObject().setActive(true);
    EXPECT_GT(bar->fillAmount(), 0.99f);
    EXPECT_TRUE(s.failScreen->countingDown());
    EXPECT_TRUE(continueButton->interactable);
    EXPECT_TRUE(retryButton->interactable);
}

TEST_F(FailScreenTest, AScreenWithoutARetryButtonStillFreesItsContinueButton) {
    load();
    endContinueButton->interactable = false;
    s.failOnEnd->gameObject().setActive(true);
    EXPECT_TRUE(endContinueButton->interactable);
    EXPECT_TRUE(s.failOnEnd->countingDown());
    // Lets the countdown run for a second with just the continue button linked, as its updates
    // have to cope without a retry button too, not only the enabling.
    world.runFor(1);
}

// --- Continue and retry ---

TEST_F(FailScreenTest, ContinueRevivesOnlyWhenTheVideoWasWatchedToTheEnd) {
    struct Row {
        const char* what;
        bool videoReady;
        bool watched;
        bool revived;
    };
    const Row rows[] = {
        {"watched to the end", true, true, true},
        {"closed early", true, false, false},
        {"no video ready", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fakes.ads.rewardedReady = row.videoReady;
        // A reward still pending from the row before could otherwise be granted in this one and
        // revive the wrong run.
        fakes.ads.pendingRewards.clear();
        failRun();
        frame();  // the continue button's video hook is added as it starts
        continueButton->onClick.invoke();
        EXPECT_EQ(fakes.ads.calls, (Lines{"ShowRewarded FailScreen_Revive"}));
        EXPECT_TRUE(failedStill());  // nothing before the video ends
        // The row without a ready video comes through here as well: the press asked for a video,
        // but there is no reward to grant, so the run has to stay failed.
        if (row.watched) fakes.ads.grantRewards();
        else fakes.ads.dropRewards();
        frame();
        EXPECT_EQ(!failedStill(), row.revived);
        if (row.revived) {
            EXPECT_TRUE(s.gamePlay->activeSelf());
            EXPECT_FALSE(s.failScreen->gameObject().activeSelf());
            EXPECT_FALSE(s.player->TempStop);
        }
    }
}

TEST_F(FailScreenTest, RetryReportsTheRestartOfTheShownLevelAndReloadsTheScene) {
    // Both numbers are set before the run and count from zero: 2 is reported as LVL_3.
    game::GameData::SetLevelNo(2);
    game::GameData::SetVisibleLevelId(2);
    failRun();
    const int loads = world.sceneLoads();
    retryButton->onClick.invoke();
    EXPECT_EQ(fakes.analytics.lines(), (Lines{"GameData LVL_3 Restart"}));
    // The restart event has to be there straight after the press; the reload is given this frame
    // to happen.
    frame();
    EXPECT_EQ(world.sceneLoads(), loads + 1);
    // A fresh attempt at the same level: the menu, no fail screen.
    EXPECT_EQ(game::GameData::LevelNo(), 2);
    EXPECT_TRUE(s.mainMenu->activeSelf());
    EXPECT_FALSE(s.failScreen->gameObject().activeSelf());
}

/*
 * Runs the loading overlay frame by frame against a fake ad service and checks when the advert is
 * asked for, when the runner is held and when the callbacks run. A request starts the bar; near
 * its end the service is called, and a rewarded request then lets the runner go. The fake records
 * calls in order and gives rewards when a test tells it to. Further tests cover missing adverts,
 * overlapping requests, and panels that are replaced, destroyed or left unwired.
 */
#include "game/presentation/AdLoadingPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/services/AdPanelScene.h"

using adtest::AdPanelFixture;
using Calls = std::vector<std::string>;

namespace {

// What the player sees and what the ad service was asked, after a number of frames.
struct Checkpoint {
    // Counted from the request, not from the previous row.
    int frame;
    bool runnerHeld;
    bool overlayShown;
    float alpha, fill;
    Calls calls;
};

}  // namespace

// The overlay fades in over 0.25 s, the bar fills over 1 s, the video is asked
// for on the first frame the bar is past 0.8 and the runner is released then.
TEST_F(AdPanelFixture, RewardedRequestHoldsTheRunnerWhileTheOverlayRuns) {
    int rewards = 0;
    panel->ShowRewarded([&] { ++rewards; }, "GamePlay_Magnet");
    const Calls asked{"ShowRewarded GamePlay_Magnet"};
    // A frame is 1/64 s, so the fade takes 16 frames and alpha is 0.5 at frame 8. The bar passes
    // 0.8 at frame 52, and 52 is the number the other tests here count to.
    const Checkpoint rows[] = {
        {0, true, true, 0, 0, {}},
        {8, true, true, 0.5f, 8 / 64.f, {}},
        {16, true, true, 1, 16 / 64.f, {}},
        {51, true, true, 1, 51 / 64.f, {}},  // 0.797: not yet
        {52, false, true, 1, 52 / 64.f, asked},  // 0.8125
        {63, false, true, 1, 63 / 64.f, asked},
        {64, false, false, 1, 1, asked},
        {90, false, false, 1, 1, asked},
    };
    int at = 0;
    for (const Checkpoint& row : rows) {
        // Runs just the difference between rows: 35 frames from row 16 to row 51.
        frames(row.frame - at);
        at = row.frame;
        const std::string where = "frame " + std::to_string(row.frame);
        EXPECT_EQ(runner->TempStop, row.runnerHeld) << where;
        EXPECT_EQ(overlayShown(), row.overlayShown) << where;
        // Alpha is still 1 in the last rows, where the overlay is hidden: it goes away without
        // fading out.
        EXPECT_FLOAT_EQ(overlay->alpha(), row.alpha) << where;
        EXPECT_FLOAT_EQ(bar->fillAmount(), row.fill) << where;
        EXPECT_EQ(fakes.ads.calls, row.calls) << where;
    }
    EXPECT_EQ(rewards, 0) << "the panel never grants the reward itself";
}

TEST_F(AdPanelFixture, RewardIsGrantedOnlyWhenTheVideoWasWatched) {
    int rewards = 0;
    panel->ShowRewarded([&] { ++rewards; }, "GamePlay_Unicorn");
    // Well past frame 52, so the request has reached the fake and there is a reward waiting to be
    // granted.
    frames(64);
    fakes.ads.grantRewards();
    EXPECT_EQ(rewards, 1);

    panel->ShowRewarded([&] { ++rewards; }, "GamePlay_Unicorn");
    frames(64);
    fakes.ads.dropRewards();  // closed early
    frames(64);
    EXPECT_EQ(rewards, 1);
    // The release came when the video was asked for, so closing it early cannot leave the runner
    // held.
    EXPECT_FALSE(runner->TempStop);
}

TEST_F(AdPanelFixture, InterstitialIsAskedForNearTheEndThenTheCompletionRuns) {
    // The completion writes into the same list as the fake, so one comparison also proves that the
    // advert was asked for before it ran.
    panel->ShowInterstitial("InGame_Restart", [&] { fakes.ads.calls.push_back("reload"); });
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(runner->TempStop) << "an interstitial does not hold the runner";
    frames(51);
    EXPECT_TRUE(fakes.ads.calls.empty());
    frame();
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowInterstitial InGame_Restart", "reload"}));
    frames(12);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(fakes.ads.calls.size(), 2u) << "the callback fires once";
}

TEST_F(AdPanelFixture, NothingHappensWhenNoAdvertIsReady) {
    fakes.ads.interstitialReady = false;
    fakes.ads.rewardedReady = false;
    bool completed = false, rewarded = false;
    // With no advert ready the request ends at once and its completion is not run, so a caller
    // cannot count on being called back.
    panel->ShowInterstitial("LevelComplete", [&] { completed = true; });
    panel->ShowRewarded([&] { rewarded = true; }, "GamePlay_Wings");
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(runner->TempStop);
    frames(128);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(runner->TempStop);
    EXPECT_TRUE(fakes.ads.calls.empty());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "the bar was not touched";
}

TEST_F(AdPanelFixture, PlacementsReachTheAdServiceExactly) {
    struct Row {
        bool rewarded;
        const char* placement;
    };
    const Row rows[] = {
        {false, "LevelComplete"},         {false, "InGame_Restart"},        {true, "GamePlay_Magnet"},
        {true, "GamePlay_CakeFixRoom"},   {true, "GamePlay_RainbowColor"},  {true, "GamePlay_RainbowTopping"},
        {true, "GamePlay_Unicorn"},       {true, "GamePlay_Wings"},         {true, "GamePlay_Pumpkin"},
        {true, "MenuUpgrade_Cake Speed"}, {true, "Shop_Hands_3"},
    };
    for (const Row& row : rows) {
        // The fake keeps adding to one list, so it is emptied for each row.
        fakes.ads.calls.clear();
        if (row.rewarded)
            panel->ShowRewarded([] {}, row.placement);
        else
            panel->ShowInterstitial(row.placement);
        // A whole bar run, so that one request is over before the next begins.
        frames(64);
        const std::string kind = row.rewarded ? "ShowRewarded " : "ShowInterstitial ";
        EXPECT_EQ(fakes.ads.calls, (Calls{kind + row.placement}));
    }
}

// Requests are not queued: each runs its own bar and both are asked for.
TEST_F(AdPanelFixture, OverlappingRequestsBothReachTheAdService) {
    panel->ShowInterstitial("LevelComplete");
    frames(10);
    panel->ShowRewarded([] {}, "GamePlay_Pumpkin");
    // Frame 52 for the interstitial but only 42 for the rewarded request, which therefore still
    // holds the runner. Ten more frames bring that one to 52 as well.
    frames(42);
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowInterstitial LevelComplete"}));
    EXPECT_TRUE(runner->TempStop);
    frames(10);
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowInterstitial LevelComplete", "ShowRewarded GamePlay_Pumpkin"}));
    EXPECT_FALSE(runner->TempStop);
}

TEST_F(AdPanelFixture, NewestPanelWins) {
    game::AdLoadingPanel* first = panel;
    // The reference reads as empty once the panel is destroyed, whereas the raw pointer would
    // dangle.
    eng::Ref<game::AdLoadingPanel> firstRef(first);
    game::AdLoadingPanel& second = makePanel("SecondPanel");
    EXPECT_EQ(game::AdLoadingPanel::Instance.get(), &second);
    frame();
    EXPECT_TRUE(firstRef.empty());
    EXPECT_EQ(game::AdLoadingPanel::Instance.get(), &second);
    EXPECT_FALSE(overlayShown()) << "the new panel hides its overlay when it starts";
}

TEST_F(AdPanelFixture, PanelGoneBeforeTheRequestReleasesTheRunnerAndAsksForNothing) {
    panel->ShowRewarded([] {}, "GamePlay_Magnet");
    frames(20);
    // Frame 20 is before the ask, so the request dies with its panel. The runner must be freed all
    // the same, or it would stay stopped with nothing left to release it.
    world.destroy(panel->gameObject());
    frame();
    EXPECT_FALSE(runner->TempStop);
    frames(64);
    EXPECT_TRUE(fakes.ads.calls.empty());
    EXPECT_EQ(game::AdLoadingPanel::Instance.get(), nullptr);
}

TEST_F(AdPanelFixture, UnwiredPanelKeepsTheTimingAndWorksWithoutARunner) {
    game::GameManager::ResetStatics();
    world.destroy(*world.find("Runner"));
    eng::GameObject& bare = world.createObject("BarePanel");
    // No overlay, bar or other field is assigned, yet the ask must still come at frame 52.
    auto& unwired = bare.addComponent<game::AdLoadingPanel>();
    frame();
    unwired.ShowRewarded([] {}, "GamePlay_Wings");
    frames(51);
    EXPECT_TRUE(fakes.ads.calls.empty());
    frame();
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowRewarded GamePlay_Wings"}));
}

/*
 * Runs a real AdsManager inside a world and checks what a player's session would see: adverts
 * shown, closed or refused, rewards granted, and the history kept. Each test builds the manager
 * through the fixture's make(), asks for an advert, then moves time on in 0.1 s frames with
 * runFor(). Rewards are counted by a callback, so a missing or doubled grant shows in the number.
 * Later tests cover the process-wide instance, device memory, links, the banner and the consent
 * retries.
 */
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include "Fakes.h"

using game::AdAvailability;
using game::AdKind;
using game::AdOutcome;
using game::AdsManager;

namespace {

// World, pinned device and captured log shared by the tests. The device starts at 3072 MB, and no
// manager exists until a test calls make().
struct AdsFixture : ::testing::Test {
    eng::World world;
    game::testing::FakeDevice device{3072};
    game::testing::LogCapture log;
    // Points at the component from the latest make(). The world owns it, so it must not be used
    // once its object has been destroyed and the world stepped.
    AdsManager* ads = nullptr;
    int rewards = 0;

    void SetUp() override {
        world.registerScene("game", [](eng::World& w) { w.createObject("Level"); });
        world.loadSceneNow("game");
    }

    // Fields are set before the object wakes, as a content file would set them.
    AdsManager& make(AdAvailability availability = AdAvailability::Always, bool autoClose = false) {
        eng::GameObject& object = world.createObject("AdsManager");
        object.setActive(false);
        AdsManager& a = object.addComponent<AdsManager>();
        a.Availability = availability;
        a.AutoClose = autoClose;
        // The tests' run times are built on these lengths: 4.9 s is one frame short of a rewarded
        // video's end, and 0.1 s more completes it.
        a.RewardedSeconds = 5.0f;
        a.InterstitialSeconds = 3.0f;
        object.setActive(true);
        ads = &a;
        return a;
    }
    std::function<void()> countReward() {
        return [this] { ++rewards; };
    }
};

}  // namespace

TEST_F(AdsFixture, RewardIsGrantedOnceWhenTheVideoIsClosedAfterItsCountdown) {
    make();
    ASSERT_TRUE(ads->HasRewarded());
    ads->ShowRewarded(countReward(), "MenuUpgrade_Speed");
    ASSERT_NE(ads->CurrentAd(), nullptr);
    EXPECT_EQ(ads->CurrentAd()->kind(), AdKind::Rewarded);
    EXPECT_FALSE(ads->HasRewarded());  // busy while it shows

    world.runFor(4.9, 0.1f);
    EXPECT_FALSE(ads->CloseAd());
    EXPECT_EQ(rewards, 0);

    world.runFor(0.1, 0.1f);
    EXPECT_TRUE(ads->CloseAd());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->CurrentAd(), nullptr);
    // A further second of frames after the close would reveal a reward granted a second time.
    world.runFor(1.0, 0.1f);
    EXPECT_EQ(rewards, 1);
    ASSERT_EQ(ads->History().size(), 1u);
    EXPECT_EQ(ads->History()[0].outcome, AdOutcome::Watched);
    EXPECT_EQ(ads->History()[0].placement, "MenuUpgrade_Speed");
}

TEST_F(AdsFixture, SkippingTheVideoEarlyGrantsNothing) {
    make();
    ads->ShowRewarded(countReward(), "Revive");
    world.runFor(2.0, 0.1f);
    ads->SkipAd();
    // Ten more seconds pass the whole 5 s countdown, so a reward that was merely delayed by the
    // skip would be caught.
    world.runFor(10.0, 0.1f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads->History().at(0).outcome, AdOutcome::Skipped);
}

TEST_F(AdsFixture, AutoCloseEndsTheVideoOnTheFrameItsCountdownEnds) {
    make(AdAvailability::Always, /*autoClose=*/true);
    ads->ShowRewarded(countReward(), "Revive");
    world.runFor(4.9, 0.1f);
    EXPECT_EQ(rewards, 0);
    EXPECT_NE(ads->CurrentAd(), nullptr);
    world.runFor(0.1, 0.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->CurrentAd(), nullptr);
}

TEST_F(AdsFixture, CountdownRunsOnUnscaledTime) {
    make(AdAvailability::Always, true);
    // With the time scale at 0 a countdown on scaled time would stay at 5 s and the reward would
    // never come.
    world.setTimeScale(0);
    ads->ShowRewarded(countReward(), "Revive");
    world.runFor(5.0, 0.1f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsFixture, NeverModeShowsNothingAndNeverRewards) {
    make(AdAvailability::Never, true);
    EXPECT_FALSE(ads->HasRewarded());
    EXPECT_FALSE(ads->HasInterstitial());
    ads->ShowRewarded(countReward(), "Revive");
    ads->ShowInterstitial("InGame_Restart");
    ads->ShowBanner();
    // Ten seconds outlast both the 5 s and the 3 s advert, and auto-close is on, so anything that
    // had been shown would have ended and left a history entry.
    world.runFor(10.0, 0.1f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads->CurrentAd(), nullptr);
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_TRUE(ads->History().empty());
}

TEST_F(AdsFixture, FlakyModeIsSometimesReadyAndRepeatsWithTheSameSeed) {
    // Records one minute of readiness for a seed, with a fresh manager each time. Auto-close
    // matters here: nothing in the loop closes an advert, so without it the first one shown would
    // stay up for the rest of the minute.
    auto sample = [this](int seed) {
        make(AdAvailability::Flaky, true);
        ads->Seed = seed;
        // make() has already woken the manager, so the new seed is applied through Reconfigure().
        ads->Reconfigure();
        std::string readiness;
        for (int second = 0; second < 60; ++second) {
            world.runFor(1.0, 0.1f);
            readiness += ads->HasInterstitial() ? 'R' : '.';
            if (ads->HasInterstitial()) ads->ShowInterstitial("OnFail_Anim");
        }
        eng::destroy(ads->gameObject());
        // The step lets the destruction take effect. A manager still running when the next sample
        // calls make() would keep its place, and the new one would be removed.
        world.step(0.1f);
        return readiness;
    };
    const std::string first = sample(3);
    EXPECT_NE(first.find('R'), std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
    EXPECT_EQ(first, sample(3));
}

TEST_F(AdsFixture, AnAdvertAskedForWhileAnotherShowsIsNotShown) {
    make();
    int second = 0;
    ads->ShowRewarded(countReward(), "First");
    ads->ShowRewarded([&] { ++second; }, "Second");
    world.runFor(5.0, 0.1f);
    ads->CloseAd();
    EXPECT_EQ(rewards, 1);
    // The refused request loses its callback: it is neither run when the first video ends nor
    // queued for later.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(ads->History().size(), 1u);
}

TEST_F(AdsFixture, TheRewardMayAskForTheNextAdvert) {
    make(AdAvailability::Always, true);
    // The callback asks for an advert while the rewarded one is just ending. That works only if
    // the finished advert is cleared before the reward runs; otherwise the manager would still be
    // busy and refuse.
    ads->ShowRewarded([this] { ads->ShowInterstitial("AfterReward"); }, "Revive");
    world.runFor(5.0, 0.1f);
    ASSERT_NE(ads->CurrentAd(), nullptr);
    EXPECT_EQ(ads->CurrentAd()->placement(), "AfterReward");
}

TEST_F(AdsFixture, OneProcessWideInstanceThatOutlivesSceneLoads) {
    AdsManager& first = make();
    EXPECT_EQ(AdsManager::Running(), &first);
    EXPECT_EQ(&AdsManager::Instance(), static_cast<game::AdService*>(&first));

    // The next scene brings its own AdsManager: the later one removes its object.
    world.registerScene("next", [](eng::World& w) { w.createObject("Dup").addComponent<AdsManager>(); });
    world.loadSceneNow("next");
    // The duplicate object goes away during this step, so the checks on "Dup" have to come after
    // it.
    world.step(0.1f);
    EXPECT_EQ(AdsManager::Running(), &first);
    EXPECT_TRUE(first.alive());
    EXPECT_EQ(world.find("Dup"), nullptr);
    EXPECT_EQ(world.findObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(AdsFixture, AFakeInstalledFirstKeepsItsPlace) {
    game::testing::RecordingAds fake;
    game::ScopedService<game::AdService> installed(fake);
    // Waking with another service already installed must not replace it, which lets a test put its
    // fake in before the scene's manager appears.
    make();
    EXPECT_EQ(&AdsManager::Instance(), static_cast<game::AdService*>(&fake));
}

TEST_F(AdsFixture, LeavingTakesTheServiceOut) {
    make();
    eng::destroy(ads->gameObject());
    world.step(0.1f);
    EXPECT_EQ(AdsManager::Running(), nullptr);
    EXPECT_EQ(game::Services::installedAds(), nullptr);
    EXPECT_FALSE(AdsManager::Instance().HasRewarded());  // the quiet stand-in
}

TEST_F(AdsFixture, RamIsTheDeviceMemoryInGigabytes) {
    make();
    EXPECT_FLOAT_EQ(ads->Ram(), 3.0f);
    // 2560 / 1024 = 2.5. The new value shows without rebuilding the manager, so Ram() asks the
    // device on each call instead of keeping the first answer.
    device.memoryMb = 2560;
    EXPECT_FLOAT_EQ(ads->Ram(), 2.5f);
}

TEST_F(AdsFixture, VisitWebsiteOpensThePrivacyPolicySetting) {
    make();
    ads->PrivacyPolicyLink = "https://example.org/policy";
    ads->VisitWebsite();
    ads->PrivacyPolicyLink = "file:///etc/passwd";
    ads->VisitWebsite();
    // The file link never reaches the opener; it is reported in the log as an error instead.
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://example.org/policy"}));
    EXPECT_TRUE(log.anyErrorContains("file:///etc/passwd"));
}

TEST_F(AdsFixture, BannerShowsAndHides) {
    make();
    ads->ShowBanner();
    EXPECT_TRUE(ads->BannerVisible());
    ads->HideBanner();
    EXPECT_FALSE(ads->BannerVisible());
}

TEST_F(AdsFixture, ConsentIsAskedWithTheSettingsAndAskedAgainWhileUndetermined) {
    struct Ask {
        bool debug, underAge;
        game::ConsentCompletion done;
    };
    // Keeps each request's completion so the test can answer it at a moment of its choosing.
    std::vector<Ask> asks;
    auto previous = game::Services::setConsentGatherer(
        [&](bool debug, bool underAge, game::ConsentCompletion done) { asks.push_back({debug, underAge, done}); });

    make();
    ads->TestAds = true;
    ads->ConsentRetrySeconds = 2.0f;
    ads->ConsentRetries = 1;
    ads->StartConsent();
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_TRUE(asks[0].debug);
    EXPECT_FALSE(asks[0].underAge);

    asks[0].done(0, "network error");
    // The wait counts from the failed answer: 1.9 s is still short of the 2 s retry delay, and the
    // next 0.1 s brings the second request.
    world.runFor(1.9, 0.1f);
    EXPECT_EQ(asks.size(), 1u);
    world.runFor(0.1, 0.1f);
    ASSERT_EQ(asks.size(), 2u);

    asks[1].done(0, "network error");  // no retries left
    world.runFor(5.0, 0.1f);
    EXPECT_EQ(asks.size(), 2u);
    EXPECT_EQ(ads->ConsentStatus(), 0);

    // The gatherer installed above refers to the local list of requests, so the earlier one goes
    // back before that list is gone.
    game::Services::setConsentGatherer(std::move(previous));
}

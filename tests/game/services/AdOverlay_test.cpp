/*
 * Steps an advert's countdown by hand and checks when close() is accepted, which outcome is
 * recorded and whether a reward is earned.
 */
#include "game/services/AdOverlay.h"

#include <gtest/gtest.h>

using game::AdKind;
using game::AdOutcome;
using game::AdOverlay;

TEST(AdOverlay, RewardedClosesAndEarnsOnlyOnceTheCountdownHasEnded) {
    AdOverlay ad(AdKind::Rewarded, "Revive", 5.0f);
    EXPECT_EQ(ad.secondsShown(), 5);
    for (int frame = 0; frame < 49; ++frame) ad.advance(0.1f);
    // 49 steps of 0.1 s leave about 0.1 s, shown as 1: seconds are rounded up, so the display does
    // not reach 0 while closing is still refused.
    EXPECT_EQ(ad.secondsShown(), 1);
    EXPECT_FALSE(ad.canClose());
    EXPECT_FALSE(ad.close());
    EXPECT_FALSE(ad.finished());

    ad.advance(0.1f);
    EXPECT_EQ(ad.secondsShown(), 0);
    EXPECT_TRUE(ad.close());
    EXPECT_EQ(ad.outcome(), AdOutcome::Watched);
    EXPECT_TRUE(ad.rewardEarned());
}

TEST(AdOverlay, SkippingARewardedVideoEarlyEarnsNothing) {
    AdOverlay ad(AdKind::Rewarded, "Revive", 5.0f);
    ad.advance(4.9f);
    ad.skip();
    EXPECT_EQ(ad.outcome(), AdOutcome::Skipped);
    EXPECT_FALSE(ad.rewardEarned());
    // Time running on after the end changes nothing.
    ad.advance(5.0f);
    // skip() has already ended the advert, so close() is refused and the full 5 s now passed
    // cannot turn the outcome into an earned reward.
    EXPECT_FALSE(ad.close());
    EXPECT_FALSE(ad.rewardEarned());
}

TEST(AdOverlay, InterstitialClosesAtAnyTimeAndNeverRewards) {
    AdOverlay early(AdKind::Interstitial, "OnFail_Anim", 3.0f);
    early.advance(1.0f);
    EXPECT_TRUE(early.close());
    // Closing after 1 of 3 seconds succeeds but counts as Skipped; Watched needs the whole
    // countdown.
    EXPECT_EQ(early.outcome(), AdOutcome::Skipped);

    AdOverlay full(AdKind::Interstitial, "OnFail_Anim", 3.0f);
    full.advance(3.0f);
    EXPECT_TRUE(full.close());
    EXPECT_EQ(full.outcome(), AdOutcome::Watched);
    EXPECT_FALSE(full.rewardEarned());
}

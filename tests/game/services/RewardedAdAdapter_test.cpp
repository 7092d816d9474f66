/*
 * Drives a component that asks for a rewarded video under its PlacementName and raises
 * OnRewardComplete when the reward is granted. The fake ad service records each request and holds
 * the reward until the test grants or drops it, so the time between click and reward can be
 * examined.
 */
#include "game/services/RewardedAdAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/services/Fakes.h"

using game::RewardedAdAdapter;
using Calls = std::vector<std::string>;

TEST(RewardedAdAdapter, PassesItsPlacementAndRewardsOnlyAWatchedVideo) {
    eng::World world;
    game::testing::ServiceFakes fakes;
    auto& adapter = world.createObject("ChestKeys").addComponent<RewardedAdAdapter>();
    adapter.PlacementName = "ChestRoom_3Keys";
    int rewards = 0;
    adapter.OnRewardComplete.addListener([&] { ++rewards; });

    adapter.CallRewardedAd();
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowRewarded ChestRoom_3Keys"}));
    fakes.ads.dropRewards();
    EXPECT_EQ(rewards, 0);

    adapter.CallRewardedAd();
    fakes.ads.grantRewards();
    EXPECT_EQ(rewards, 1);

    // With no video ready the request leaves no reward behind, so the grant below changes nothing
    // and the count stays at 1.
    fakes.ads.rewardedReady = false;
    adapter.CallRewardedAd();
    fakes.ads.grantRewards();
    EXPECT_EQ(rewards, 1);
}

TEST(RewardedAdAdapter, RewardAfterTheAdapterIsGoneIsDropped) {
    eng::World world;
    game::testing::ServiceFakes fakes;
    auto& adapter = world.createObject("ChestKeys").addComponent<RewardedAdAdapter>();
    int rewards = 0;
    adapter.OnRewardComplete.addListener([&] { ++rewards; });
    adapter.CallRewardedAd();
    world.destroy(adapter.gameObject());
    // The step lets the destruction take effect before the fake pays out the reward it still
    // holds.
    world.step(1.0f / 60);
    fakes.ads.grantRewards();
    EXPECT_EQ(rewards, 0);
}

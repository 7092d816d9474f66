/*
 * Tests a component that ties a button's click to a rewarded video. A click sends a request whose
 * placement is built from PanelName and Location, and OnRewarded fires once the fake ad service
 * grants the reward. The click is bound when the component starts, so the fixture steps the world
 * before a test uses the button.
 */
#include "game/services/ShowRewardedAd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/services/Fakes.h"

using game::ShowRewardedAd;
using Calls = std::vector<std::string>;

namespace {
class ShowRewardedAdTest : public ::testing::Test {
protected:
    eng::World world;
    game::testing::ServiceFakes fakes;
    eng::Button* button = nullptr;
    ShowRewardedAd* ad = nullptr;
    int rewards = 0;

    void SetUp() override {
        eng::GameObject& object = world.createObject("ReviveButton");
        // The button is added to the same object before the component starts, because that start
        // is when the click gets bound.
        button = &object.addComponent<eng::Button>();
        ad = &object.addComponent<ShowRewardedAd>();
        ad->PanelName = "FailScreen";
        ad->Location = "Revive";
        ad->OnRewarded.addListener([this] { ++rewards; });
        world.step(1.0f / 60);  // starts: the click is bound
    }
};
}  // namespace

TEST_F(ShowRewardedAdTest, ClickAsksForTheVideoAndOnlyAWatchedOneRewards) {
    button->onClick.invoke();
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowRewarded FailScreen_Revive"}));
    // Asking is not enough: the count moves when the fake grants the reward, not at the click.
    EXPECT_EQ(rewards, 0);
    fakes.ads.grantRewards();
    EXPECT_EQ(rewards, 1);

    button->onClick.invoke();
    fakes.ads.dropRewards();  // closed early
    EXPECT_EQ(rewards, 1);
}

TEST_F(ShowRewardedAdTest, PlacementIsPanelNameUnderscoreLocation) {
    const std::pair<std::pair<const char*, const char*>, const char*> rows[] = {
        {{"FailScreen", "Revive"}, "FailScreen_Revive"},
        {{"ChestRoom", "ExtraKeys"}, "ChestRoom_ExtraKeys"},
        {{"", "Gift"}, "_Gift"},
        {{"Menu", ""}, "Menu_"},
    };
    for (const auto& [parts, placement] : rows) {
        // The fake keeps adding to its list, so it is emptied for each row to compare a single
        // request.
        fakes.ads.calls.clear();
        // The names are changed after the start and still take effect, so the placement is put
        // together at the time of the call. The underscore stays even if one part is empty.
        ad->PanelName = parts.first;
        ad->Location = parts.second;
        ad->ShowRewarded();
        EXPECT_EQ(fakes.ads.calls, (Calls{std::string("ShowRewarded ") + placement}));
    }
}

TEST_F(ShowRewardedAdTest, NoVideoReadyMeansNoReward) {
    fakes.ads.rewardedReady = false;
    button->onClick.invoke();
    fakes.ads.grantRewards();
    EXPECT_EQ(rewards, 0);
}

TEST_F(ShowRewardedAdTest, RewardAfterTheButtonIsGoneIsDropped) {
    button->onClick.invoke();
    world.destroy(ad->gameObject());
    // The object is gone after this step while the fake still holds the reward callback, which
    // must then do nothing.
    world.step(1.0f / 60);
    fakes.ads.grantRewards();
    EXPECT_EQ(rewards, 0);
}

TEST_F(ShowRewardedAdTest, WithoutAButtonNothingIsBound) {
    eng::GameObject& object = world.createObject("Plain");
    auto& plain = object.addComponent<ShowRewardedAd>();
    plain.PanelName = "Plain";
    plain.Location = "Call";
    // Starting without a button must neither fail nor send a request; a direct call to
    // ShowRewarded still works.
    world.step(1.0f / 60);
    EXPECT_TRUE(fakes.ads.calls.empty());
    plain.ShowRewarded();
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowRewarded Plain_Call"}));
}

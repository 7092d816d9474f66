/*
 * Checks a button component that shows an interstitial by way of the ad panel's loading overlay,
 * so the request reaches the ad service some frames after the press.
 */
#include "game/services/ShowAds.h"

#include <gtest/gtest.h>

#include "AdPanelScene.h"

using adtest::AdPanelFixture;
using Calls = std::vector<std::string>;

namespace {
class ShowAdsTest : public AdPanelFixture {
protected:
    game::ShowAds* button = nullptr;
    void SetUp() override {
        AdPanelFixture::SetUp();
        button = &world.createObject("AdButton").addComponent<game::ShowAds>();
        button->Placement = "MainMenu_Interstitial";
    }
};
}  // namespace

TEST_F(ShowAdsTest, InterstitialGoesThroughTheLoadingOverlay) {
    button->showAd();
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(runner->TempStop);
    // The overlay stays up for 51 frames without a request; the 52nd frame sends it.
    frames(51);
    EXPECT_TRUE(fakes.ads.calls.empty());
    frame();
    EXPECT_EQ(fakes.ads.calls, (Calls{"ShowInterstitial MainMenu_Interstitial"}));
}

TEST_F(ShowAdsTest, NothingWithoutAnInterstitialOrAPanel) {
    fakes.ads.interstitialReady = false;
    button->showAd();
    EXPECT_FALSE(overlayShown());
    fakes.ads.interstitialReady = true;
    world.destroy(panel->gameObject());
    frame();
    button->showAd();
    // 64 frames is well past the 52 an interstitial needs, so a pending request would have shown
    // up by now.
    frames(64);
    EXPECT_TRUE(fakes.ads.calls.empty());
}

/*
 * Shows adverts through AdsManager and works the resulting card by touch, checking its texts, its
 * buttons and how each way of closing ends the advert. The fixture configures the manager while it
 * is inactive and turns automatic closing off, so an advert waits for a tap. A tap is a queued
 * touch at the button's place on screen followed by a frame, so it takes the same path as a
 * player's finger.
 */
#include "game/presentation/AdOverlayView.h"

#include <gtest/gtest.h>

#include "tests/game/services/Fakes.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdsManager.h"

namespace {

struct OverlayFixture : ::testing::Test {
    eng::World world;
    eng::Input& input = world.addSystem<eng::Input>();
    game::testing::LogCapture log;
    game::AdsManager* ads = nullptr;
    int rewards = 0;

    OverlayFixture() {
        eng::GameObject& object = world.createObject("AdsManager");
        object.setActive(false);
        ads = &object.addComponent<game::AdsManager>();
        ads->AutoClose = false;
        ads->RewardedSeconds = 5.0f;
        object.setActive(true);
    }
    // Call this only after an advert has been shown, since Overlay() is null before that. The cast
    // throws if the overlay is of another type.
    game::AdOverlayView& view() { return dynamic_cast<game::AdOverlayView&>(*ads->Overlay()); }
    void frame() { world.step(0.1f); }
    void tap(eng::Button& button) {
        const eng::Vec2 at = button.getComponent<eng::RectTransform>()->screenRect().center();
        // Down and up are queued together, so one frame handles the whole press.
        input.queue(eng::InputEvent::touchDown(0, at));
        input.queue(eng::InputEvent::touchUp(0, at));
        frame();
    }
};

}  // namespace

TEST_F(OverlayFixture, TheCloseButtonEarnsTheRewardOnlyOnceTheCountdownHasEnded) {
    EXPECT_EQ(ads->Overlay(), nullptr);  // built with the first advert
    ads->ShowRewarded([this] { ++rewards; }, "Revive");
    frame();
    ASSERT_NE(ads->Overlay(), nullptr);
    EXPECT_TRUE(view().panel()->activeSelf());
    EXPECT_EQ(view().titleText()->text, "Rewarded video");
    EXPECT_EQ(view().countdownText()->text, "Reward in 5");
    EXPECT_FALSE(view().closeButton()->interactable);
    // No text of the card names the placement.
    for (eng::Text* text : view().panel()->getComponentsInChildren<eng::Text>())
        EXPECT_EQ(text->text.find("Revive"), std::string::npos) << text->text;

    // The countdown is still running and the button is not interactable, so the tap must neither
    // pay nor close the advert.
    tap(*view().closeButton());
    EXPECT_EQ(rewards, 0);
    EXPECT_NE(ads->CurrentAd(), nullptr);

    // The full five seconds on top of the two frames already run, so the countdown is surely over.
    world.runFor(5.0, 0.1f);
    EXPECT_EQ(view().countdownText()->text, "Reward earned");
    EXPECT_TRUE(view().closeButton()->interactable);
    EXPECT_FALSE(view().skipButton()->gameObject().activeSelf());
    tap(*view().closeButton());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(view().panel()->activeSelf());
}

TEST_F(OverlayFixture, TheSkipButtonEndsTheVideoWithoutTheReward) {
    ads->ShowRewarded([this] { ++rewards; }, "Revive");
    world.runFor(2.0, 0.1f);
    tap(*view().skipButton());
    // Runs past the video's full length to show that no reward arrives late after a skip.
    world.runFor(5.0, 0.1f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads->CurrentAd(), nullptr);
    ASSERT_EQ(ads->History().size(), 1u);
    EXPECT_EQ(ads->History()[0].outcome, game::AdOutcome::Skipped);
}

TEST_F(OverlayFixture, AnInterstitialClosesAtOnceAndTheOverlayOutlivesSceneLoads) {
    world.registerScene("game", [](eng::World&) {});
    ads->ShowInterstitial("InGame_Restart");
    frame();
    EXPECT_EQ(view().titleText()->text, "Advert");
    EXPECT_TRUE(view().closeButton()->interactable);
    world.loadSceneNow("game");
    frame();
    ASSERT_NE(ads->Overlay(), nullptr);
    // The view is fetched again after the load, and the tap proves that it still takes input and
    // not merely that it exists.
    tap(*view().closeButton());
    EXPECT_EQ(ads->CurrentAd(), nullptr);
}

/*
 * Plays game::AnimationHandler on a single panel and reads back the scale, alpha and active flags
 * it leaves. The fixture configures the component while the panel is inactive, so each test's
 * setActive(true) is the moment it wakes with its values set. From there run() steps the world in
 * fixed frames, and the expected values follow from a linear curve over the chosen time.
 */
#include "game/presentation/AnimationHandler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

using game::AnimationHandler;
using game::AnimationType;

namespace {

constexpr float kFrame = 1.0f / 60;

struct AnimationHandlerTest : ::testing::Test {
    eng::World world;
    eng::GameObject& panel = world.createObject("Panel");

    // The handler is set up on an inactive object, as a scene file would be,
    // so it wakes with its designer values.
    AnimationHandler& handler(AnimationType type, float seconds) {
        panel.setActive(false);
        auto& h = panel.addComponent<AnimationHandler>();
        h.type = type;
        h.time = seconds;
        h.from = eng::Vec3(0.5f);
        h.curve = eng::AnimationCurve::linear(0, 0, 1, 1);
        return h;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so 0.25 s gives 15 steps even if the float
        // quotient lands just under 15.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.step(kFrame);
    }
    float scale() const { return panel.transform().localScale().x; }
};

TEST_F(AnimationHandlerTest, AnEnterShownAgainMidTweenStartsOverFromItsStartScale) {
    AnimationHandler& enter = handler(AnimationType::Enter, 0.5f);
    int completions = 0;
    enter.callBack.addListener([&] { ++completions; });
    panel.setActive(true);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    run(0.25f);
    // Halfway through 0.5 s the linear tween from 0.5 to 1 is near 0.75, and the bounds leave room
    // for a few frames either way.
    EXPECT_GT(scale(), 0.6f);
    EXPECT_LT(scale(), 0.9f);

    panel.setActive(false);
    EXPECT_EQ(scale(), 0.0f);
    run(0.5f);  // the first tween is gone: nothing grows a hidden panel
    EXPECT_EQ(scale(), 0.0f);

    panel.setActive(true);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    run(0.2f);
    // A restarted tween is at about 0.5 + 0.5 * 0.2 / 0.5 = 0.7 here. One that resumed from the
    // earlier 0.75 would already be past 0.8.
    EXPECT_LT(scale(), 0.8f);
    run(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(completions, 1);  // only the tween that finished
    EXPECT_FALSE(eng::tween::isTweening(panel));
}

TEST_F(AnimationHandlerTest, AFadeWaitsAtZeroAndRisesToFullAlpha) {
    auto& group = panel.addComponent<eng::CanvasGroup>();
    AnimationHandler& fade = handler(AnimationType::Fade, 0.3f);
    fade.canvasGroup = &group;
    fade.PlayOnAwake = false;
    panel.setActive(true);
    EXPECT_EQ(group.alpha(), 0.0f);
    run(0.5f);
    EXPECT_EQ(group.alpha(), 0.0f);  // not asked to play
    fade.FadeOnly();
    run(0.15f);
    // One frame moves alpha by (1/60) / 0.3, about 0.056, so the tolerance allows a single frame
    // of drift.
    EXPECT_NEAR(group.alpha(), 0.5f, 0.06f);
    run(0.2f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

TEST_F(AnimationHandlerTest, CloseShrinksThenHidesTheParentAfterItsCallback) {
    eng::GameObject& screen = world.createObject("Screen");
    panel.transform().setParent(&screen.transform(), false);
    AnimationHandler& close = handler(AnimationType::Close, 0.2f);
    panel.setActive(true);
    EXPECT_EQ(scale(), 1.0f);  // Close does not start or reset by itself
    bool parentActiveAtCallback = false;
    close.callBack.addListener([&] { parentActiveAtCallback = screen.activeSelf(); });
    close.CloseOnly();
    run(0.1f);
    EXPECT_TRUE(screen.activeSelf());
    // Brings the total to 0.25 s, past the 0.2 s tween, so the callback and the hiding have both
    // happened.
    run(0.15f);
    EXPECT_TRUE(parentActiveAtCallback);
    EXPECT_FALSE(screen.activeSelf());
}

}  // namespace

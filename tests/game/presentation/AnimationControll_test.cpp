/*
 * Checks that a click plays the press animation at once and runs its action after a delay, and
 * that disabling the component in between cancels the action. Each case gets a fresh world and
 * steps it at 60 frames a second.
 */
#include "game/presentation/AnimationControll.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The states have no transitions, so the animator leaves Idle only when code plays another state.
eng::AnimatorController pressAndClose() {
    eng::AnimatorController c;
    for (const char* name : {"Idle", "Pressed", "Close"}) {
        eng::AnimatorState s;
        s.name = name;
        s.clip.length = 0.2f;
        c.states.push_back(s);
    }
    c.defaultState = "Idle";
    return c;
}

// A click plays the press and the action follows `delay` later, unless the
// button is hidden first.
TEST(AnimationControll, AClickPlaysThePressAndActsAfterTheDelayUnlessDisabledFirst) {
    struct Case {
        const char* name;
        float disableAfter;  // seconds after the click; < 0: stays enabled
        int actions;
    };
    const Case cases[] = {{"stays", -1, 1}, {"hidden before the delay", 0.1f, 0}};
    for (const Case& c : cases) {
        eng::World world;
        eng::GameObject& go = world.createObject("ShopButton");
        auto& button = go.addComponent<eng::Button>();
        auto& animator = go.addComponent<eng::Animator>();
        animator.setController(pressAndClose());
        auto& control = go.addComponent<game::AnimationControll>();
        control.btn = &button;
        control.animator = &animator;
        control.delay = 0.3f;
        int actions = 0;
        control.OnDelayClick.addListener([&] { ++actions; });
        world.step(kFrame);  // starts: the button now runs OnClick

        button.onClick.invoke();
        world.step(kFrame);
        EXPECT_EQ(animator.currentState(), "Pressed") << c.name;
        float elapsed = kFrame;
        // Runs to twice the 0.3 s delay, so that a late or repeated action would be counted too.
        while (elapsed < 0.6f) {
            if (c.disableAfter >= 0 && elapsed >= c.disableAfter) control.setEnabled(false);
            world.step(kFrame);
            elapsed += kFrame;
            // Stops a little short of 0.3 because the summed frame times are rounded and the
            // action falls on a frame boundary.
            if (elapsed < 0.29f) {
                EXPECT_EQ(actions, 0) << c.name;
            }
        }
        EXPECT_EQ(actions, c.actions) << c.name;
    }
}

}  // namespace

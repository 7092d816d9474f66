/*
 * Plays a hand-built one-second clip on a hammer and samples which of its two effect objects is
 * visible. The animator fires the clip's events, the hammer answers by switching the shine and the
 * crack, and the test reads back their active flags. The samples lie on both sides of each event
 * and run into the second loop, so a missed repeat would show.
 */
#include "game/hazards/Hammer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 100;

// The hammer's own animation strikes at 0.5 s and lifts at 0.8 s of a 1 s loop.
TEST(Hammer, ItsAnimationShowsTheShineForAnInstantAndTheCrackUntilItLifts) {
    eng::World world;
    world.requireSystem<eng::AnimatorSystem>();
    eng::GameObject& root = world.createUnderConstruction("Hammer", nullptr);
    eng::AnimationClip pound;
    pound.loop = true;
    pound.length = 1;
    pound.events = {{0.5f, "ShineAndCrack", "", 0, 0}, {0.8f, "ResetCrack", "", 0, 0}};
    eng::AnimatorController controller;
    controller.states.push_back({});
    controller.states.back().name = "Pound";
    controller.states.back().clip = pound;
    root.addComponent<eng::Animator>().controller = controller;
    auto& hammer = root.addComponent<game::Hammer>();
    eng::GameObject& shine = world.createObject("Shine", &root.transform());
    eng::GameObject& crack = world.createObject("Crack", &root.transform());
    shine.setActive(false);
    crack.setActive(false);
    hammer.shine = &shine;
    hammer.crack = &crack;
    world.finishConstruction(root);

    // What shows at each moment: "S" the shine, "C" the crack.
    auto shows = [&] { return std::string(shine.activeSelf() ? "S" : "") + (crack.activeSelf() ? "C" : ""); };
    struct Row {
        double at;
        const char* expected;
    } rows[] = {{0.45, ""}, {0.53, "SC"}, {0.6, "C"}, {0.75, "C"}, {0.85, ""}, {1.53, "SC"}, {1.9, ""}};
    for (const Row& r : rows) {
        // Row times are absolute while runFor takes a duration, so the elapsed time is subtracted
        // and the rows must ascend; from 0.45 to 0.53 it runs 0.08 s, eight frames.
        world.runFor(r.at - world.time().time, kFrame);
        EXPECT_EQ(shows(), r.expected) << "at " << r.at << " s";
    }
}

}  // namespace

/*
 * Checks where a CakeFollow rig puts itself relative to its target, and which calls or frames move
 * it. Each test builds a fresh Rig, calls follow() or QuickFollow() or steps the world, then reads
 * the position.
 */
#include "game/cakes/CakeFollow.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

// The world owns both objects, so the two pointers are good for as long as the Rig lives.
struct Rig {
    eng::World world;
    eng::Transform* target = nullptr;
    game::CakeFollow* rig = nullptr;

    explicit Rig(bool automatic, bool excludeX = false) {
        world.makeCurrent();
        target = &world.createObject("StackPoint").transform();
        target->setPosition({2, 1, 10});
        rig = &world.createObject("CakeCamera").addComponent<game::CakeFollow>();
        rig->Target = target;
        // With the target at (2, 1, 10) the sum is (3, 3, 6). Halving x gives the (1.5, 3, 6)
        // expected in most tests.
        rig->offset = {1, 2, -4};
        rig->Auto = automatic;
        rig->ExcludeX = excludeX;
    }
};

TEST(CakeFollow, FollowHalvesTheSidewaysCoordinateOfTargetPlusOffset) {
    Rig r(false);
    r.rig->follow();
    EXPECT_EQ(r.rig->transform().position(), eng::Vec3(1.5f, 3, 6));
    EXPECT_EQ(r.rig->desirPos, eng::Vec3(1.5f, 3, 6));
    r.target->setPosition({-2, 1, 12});
    r.world.step(1.0f / 60);  // not automatic: nothing moves it by itself
    EXPECT_EQ(r.rig->transform().position(), eng::Vec3(1.5f, 3, 6));
}

TEST(CakeFollow, PastTheDampedWidthTheTargetIsFollowedOneForOne) {
    struct Case {
        float targetX, rigX;  // the target's x plus the offset's 1 is what the rig frames
    };
    // Up to 2.2 the framed x is halved, and beyond that it counts in full. 2.5 + 1 = 3.5 gives 1.1
    // + 1.3 = 2.4, and -5.2 + 1 = -4.2 gives -(1.1 + 2) = -3.1.
    for (const Case c : {Case{0.5f, 0.75f}, Case{2.5f, 2.4f}, Case{-5.2f, -3.1f}}) {
        SCOPED_TRACE(c.targetX);
        Rig r(false);
        r.rig->DampedWidth = 2.2f;
        r.target->setPosition({c.targetX, 1, 10});
        r.rig->follow();
        EXPECT_NEAR(r.rig->transform().position().x, c.rigX, 1e-5f);
    }
}

TEST(CakeFollow, AutomaticRigIgnoresFollowAndTracksOncePerFrame) {
    struct Case {
        bool excludeX;
        float x;
    };
    // ExcludeX changes the sideways result only; y and z follow as before.
    for (const Case c : {Case{false, 1.5f}, Case{true, 0.6f}}) {
        SCOPED_TRACE(c.excludeX);
        Rig r(true, c.excludeX);
        r.rig->follow();
        EXPECT_EQ(r.rig->transform().position(), eng::Vec3(0));
        r.world.step(1.0f / 60);
        EXPECT_EQ(r.rig->transform().position(), eng::Vec3(c.x, 3, 6));
    }
}

TEST(CakeFollow, QuickFollowPlacesEvenAnAutomaticRig) {
    Rig r(true);
    r.rig->QuickFollow();
    EXPECT_EQ(r.rig->transform().position(), eng::Vec3(1.5f, 3, 6));
}

TEST(CakeFollow, WithoutATargetTheRigStaysPut) {
    Rig r(false);
    r.rig->Target = nullptr;
    // Both routes are tried without a target, the direct call and then the automatic frame.
    r.rig->follow();
    r.rig->Auto = true;
    r.world.step(1.0f / 60);
    EXPECT_EQ(r.rig->transform().position(), eng::Vec3(0));
}

}  // namespace

namespace {

TEST(CakeFollow, FollowWhenIdleKeepsUpOnlyInFramesTheStackSkips) {
    for (const bool idleFollow : {false, true}) {
        SCOPED_TRACE(idleFollow);
        Rig r(false);
        r.rig->FollowWhenIdle = idleFollow;
        r.rig->follow();
        r.target->setPosition({-2, 1, 12});
        r.world.step(1.0f / 60);  // the stack did not call: the runner rides a side path
        // Keeping up means (-2 + 1) / 2 = -0.5, 1 + 2 = 3 and 12 - 4 = 8.
        EXPECT_EQ(r.rig->transform().position(), idleFollow ? eng::Vec3(-0.5f, 3, 8) : eng::Vec3(1.5f, 3, 6));
    }
}

}  // namespace

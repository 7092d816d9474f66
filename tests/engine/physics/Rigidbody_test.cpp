/*
 * Checks how a Rigidbody moves in fixed steps: gravity, drag, collected forces, frozen axes,
 * resting on solid colliders and the smoothed pose shown between steps. Each test places bodies in
 * its own World, advances it with runSteps or step, and compares position and velocity with values
 * worked out from the step length h. The expected numbers follow the step's order, velocity before
 * position, so a change to that order or to the step length shows up here.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "PhysicsKit.h"

using eng::RigidbodyConstraints;
using eng::Vec3;
using eng::World;

namespace {
constexpr float kG = 9.81f;
constexpr float h = test::kStep;

// Height after n steps of a fall from rest: velocity first, then position.
float fallen(int n) { return kG * h * h * n * (n + 1) / 2; }
}  // namespace

// The flags combine as bits: 116 is 4 + 112, the Y position with the three rotations, and
// FreezeAll's 126 is 14 + 112. A changed value stops the build.
static_assert(static_cast<int>(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation) == 116);
static_assert(static_cast<int>(RigidbodyConstraints::FreezePosition) == 14);
static_assert(static_cast<int>(RigidbodyConstraints::FreezeAll) == 126);

TEST(Rigidbody, GravityAndVelocityMoveOnlyNonKinematicBodies) {
    World w;
    eng::GameObject& falling = test::object(w, "Falling", {0, 100, 0});
    test::body(falling, false, true);
    eng::GameObject& pinned = test::object(w, "Pinned", {0, 100, 0});
    eng::Rigidbody& kinematic = test::body(pinned, true, true);
    kinematic.velocity = {5, 0, 0};
    eng::GameObject& coasting = test::object(w, "Coasting", {0, 0, 0});
    test::body(coasting, false, false).velocity = {0, 0, 10};

    // Fifty steps of 0.02 s make one second, so the coasting body covers its 10 m and the falling
    // one reaches 9.81 m/s.
    test::runSteps(w, 50);
    EXPECT_NEAR(falling.transform().position().y, 100 - fallen(50), 1e-3f);
    EXPECT_NEAR(falling.getComponent<eng::Rigidbody>()->velocity.y, -kG * 50 * h, 1e-4f);
    // The kinematic body has both gravity and a velocity set, and neither may move it, so the
    // comparison is exact.
    EXPECT_EQ(pinned.transform().position(), Vec3(0, 100, 0));
    EXPECT_NEAR(coasting.transform().position().z, 10, 1e-4f);
}

TEST(Rigidbody, DragSlowsTheVelocityEachStep) {
    World w;
    eng::GameObject& o = test::object(w, "O", {0, 0, 0});
    eng::Rigidbody& b = test::body(o, false);
    b.velocity = {0, 0, 10};
    b.drag = 2;
    test::runSteps(w, 10);
    // Each step divides the velocity by 1 + 2 * 0.02 = 1.04, which leaves 6.756 after ten.
    // Multiplying by 0.96 instead would give 6.648 and fail.
    EXPECT_NEAR(b.velocity.z, 10 / std::pow(1 + 2 * h, 10.0f), 1e-4f);
}

TEST(Rigidbody, FallingBodyRestsOnTheTopOfASolidCollider) {
    struct Row {
        const char* below;
        bool trigger;
        float groundX;  // where the ground sits across the track
        bool rests;
    };
    // In the last row the ground covers x from 1 to 5 while the ball reaches only 0.5, so it falls
    // past.
    const Row rows[] = {
        {"solid ground", false, 0, true},
        {"trigger ground", true, 0, false},
        {"solid ground beside it", false, 3, false},
    };
    for (const Row& row : rows) {
        World w;
        eng::GameObject& ground = test::object(w, "Ground", {row.groundX, -0.5f, 0});
        test::box(ground, {4, 1, 4}, row.trigger);  // top at y = 0
        eng::GameObject& ball = test::object(w, "Ball", {0, 3, 0});
        test::sphere(ball, 0.5f, false);
        eng::Rigidbody& b = test::body(ball, false, true);
        // An unhindered fall of 100 steps is 19.8 m, down to about y = -16.8, so the limit of -5
        // tells falling from resting clearly.
        test::runSteps(w, 100);
        if (row.rests) {
            EXPECT_NEAR(ball.transform().position().y, 0.5f, 1e-5f) << row.below;
            EXPECT_EQ(b.velocity.y, 0) << row.below;
        } else {
            EXPECT_LT(ball.transform().position().y, -5) << row.below;
        }
    }
}

TEST(Rigidbody, RestsOnTheHighestTopUnderAnyOfItsSolidColliders) {
    World w;
    eng::GameObject& floor = test::object(w, "Floor", {0, -0.5f, 0});
    test::box(floor, {10, 1, 10}, false);
    eng::GameObject& step = test::object(w, "Step", {2, 0.5f, 0});
    test::box(step, {1, 1, 1}, false);  // top at y = 1, under the body's right foot only
    eng::GameObject& cart = test::object(w, "Cart", {0, 4, 0});
    test::body(cart, false, true);
    eng::GameObject& leftFoot = test::object(w, "Left", {-2, 3.5f, 0}, &cart.transform());
    test::box(leftFoot, Vec3(0.5f), false);
    eng::GameObject& rightFoot = test::object(w, "Right", {2, 3.5f, 0}, &cart.transform());
    test::box(rightFoot, Vec3(0.5f), false);
    eng::GameObject& sensor = test::object(w, "Sensor", {0, 2, 0}, &cart.transform());
    // If this box counted, its bottom at y = 0.5 would stop the cart at 3.5, far above the
    // expected height.
    test::box(sensor, {1, 3, 1}, true);  // reaches lower, but a trigger holds nothing up

    test::runSteps(w, 100);
    // The step under the right foot stops the whole body: the foot's centre is 1 + 0.25 = 1.25 and
    // the cart sits 0.5 above it. The left foot is then left hanging 1 m over the floor.
    EXPECT_NEAR(rightFoot.transform().position().y, 1.25f, 1e-5f);
    EXPECT_NEAR(cart.transform().position().y, 1.75f, 1e-5f);
}

TEST(Rigidbody, ConstraintsFreezeTheAxesTheyName) {
    using C = RigidbodyConstraints;
    struct Row {
        C constraints;
        Vec3 spin;        // rad/s
        bool moves[3];    // x, y, z of the position
        bool turns;
    };
    const Row rows[] = {
        {C::None, {0, 1, 0}, {true, true, true}, true},
        {C::FreezePositionX, {0, 0, 0}, {false, true, true}, false},
        {C::FreezePositionY, {0, 0, 0}, {true, false, true}, false},
        {C::FreezePosition, {1, 1, 1}, {false, false, false}, true},
        {C::FreezeRotationY, {0, 1, 0}, {true, true, true}, false},
        {C::FreezeRotationY, {1, 0, 0}, {true, true, true}, true},
        {C::FreezePositionY | C::FreezeRotation, {1, 1, 1}, {true, false, true}, false},
        {C::FreezeAll, {1, 1, 1}, {false, false, false}, false},
    };
    for (const Row& row : rows) {
        World w;
        eng::GameObject& o = test::object(w, "O", {0, 10, 0});
        eng::Rigidbody& b = test::body(o, false, true);
        b.constraints = row.constraints;
        b.velocity = {1, 1, 1};
        b.angularVelocity = row.spin;
        // The position checks are exact, so a free axis must not end where it began. After ten
        // steps y has gained 0.2 from its velocity and lost 0.2158 to gravity, a net -0.0158.
        test::runSteps(w, 10);
        const Vec3 p = o.transform().position();
        const Vec3 start(0, 10, 0);
        const int flags = static_cast<int>(row.constraints);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(p[axis] != start[axis], row.moves[axis]) << "constraints " << flags << " axis " << axis;
        EXPECT_EQ(o.transform().rotation() != eng::math::identity(), row.turns) << "constraints " << flags;
    }
}

TEST(Rigidbody, AddForceChangesTheVelocityAtTheNextStep) {
    using M = eng::ForceMode;
    struct Row {
        M mode;
        Vec3 amount;
        float mass;
        Vec3 change;  // m/s after one step
    };
    // Force and Impulse divide by the mass, the other two ignore it; Force and Acceleration also
    // scale with the step. So 10 on a mass of 2 gives 0.1 or 0.2 m/s, and an impulse of 6 on a
    // mass of 3 gives 2.
    const Row rows[] = {
        {M::Force, {10, 0, 0}, 2, {10 / 2.0f * h, 0, 0}},
        {M::Acceleration, {10, 0, 0}, 2, {10 * h, 0, 0}},
        {M::Impulse, {0, 0, 6}, 3, {0, 0, 2}},
        {M::VelocityChange, {0, 4, 0}, 3, {0, 4, 0}},
    };
    for (const Row& row : rows) {
        World w;
        eng::GameObject& o = test::object(w, "O", {0, 0, 0});
        eng::Rigidbody& b = test::body(o, false);
        b.mass = row.mass;
        b.addForce(row.amount, row.mode);
        EXPECT_EQ(b.velocity, Vec3(0)) << "collected until the step";
        test::runSteps(w, 1);
        EXPECT_NEAR(glm::length(b.velocity - row.change), 0, 1e-5f) << static_cast<int>(row.mode);
        // A second step without a new call must leave the velocity alone, which shows that the
        // collected amount was cleared.
        test::runSteps(w, 1);
        EXPECT_NEAR(glm::length(b.velocity - row.change), 0, 1e-5f) << "applied once";
    }
    World w;
    eng::GameObject& o = test::object(w, "Kinematic", {0, 0, 0});
    eng::Rigidbody& b = test::body(o, true);
    b.addForce({0, 5, 0}, M::VelocityChange);
    test::runSteps(w, 2);
    b.isKinematic = false;  // forces met while kinematic are gone
    test::runSteps(w, 1);
    EXPECT_EQ(b.velocity, Vec3(0));
}

TEST(Rigidbody, InterpolationShowsInBetweenPosesWithoutChangingTheFall) {
    World w;
    eng::GameObject& smooth = test::object(w, "Smooth", {0, 100, 0});
    test::body(smooth, false, true).interpolation = eng::RigidbodyInterpolation::Interpolate;
    eng::GameObject& plain = test::object(w, "Plain", {5, 100, 0});
    test::body(plain, false, true);

    // 1/60 s frames against 0.02 s steps: frames fall at every point between steps.
    for (int frame = 0; frame < 60; ++frame) {
        w.step(1.0f / 60);
        const eng::Time& t = w.time();
        // Rounded because the time is a floating-point sum and may fall just short of a whole
        // number of steps.
        const int n = static_cast<int>(std::lround(t.fixedTime / h));
        // How far the frame has gone into the next step: at time 0.0333 with one step done,
        // (0.0333 - 0.02) / 0.02 = 0.67.
        const float alpha = static_cast<float>((t.time - t.fixedTime) / h);
        const float stepY = 100 - fallen(n);
        ASSERT_NEAR(plain.transform().position().y, stepY, 1e-3f) << "frame " << frame;
        // Before the first step there are no two step poses to blend.
        if (n == 0) continue;
        const float shown = eng::math::lerp(100 - fallen(n - 1), stepY, alpha);
        ASSERT_NEAR(smooth.transform().position().y, shown, 1e-3f) << "frame " << frame;
    }

    // Game code placing the body wins over the in-between pose: the fall goes on
    // from there, shown one step behind.
    smooth.transform().setPosition({0, 50, 0});
    // Read before the steps below, because each of them adds gravity to it.
    const float v = smooth.getComponent<eng::Rigidbody>()->velocity.y;
    w.step(h);
    w.step(h);
    // Two steps have run, but the shown pose is the one after the first: a single move from 50 at
    // the velocity v - kG * h.
    EXPECT_NEAR(smooth.transform().position().y, 50 + (v - kG * h) * h, 1e-3f);
}

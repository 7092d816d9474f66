/*
 * Checks a press that carries its handle from a rest pose to a target pose and back, following a
 * curve over the time value t. StartMoving begins a run and takes its first step at once; later
 * steps come from the world's frames, and flag is true while the machine is idle. The rest pose is
 * captured on the first frame, so the tests step the world once before they start a run. They then
 * compare t, flag and the handle's pose through full, repeated and interrupted runs.
 */
#include "game/track/MachineMovement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using game::MachineMovement;

namespace {

// t runs eight times as fast as the clock, so reaching 2 takes a quarter of a second. The steps
// are powers of two, which floats add without rounding, so t can be compared with exact values.
constexpr float kFrame = 1.0f / 32;  // t grows by exactly 0.25 per frame

// 0 -> 1 -> 0 in straight lines over t = 0..2: a press that returns.
eng::AnimationCurve pressCurve() {
    // The middle key arrives with slope 1 and leaves with slope -1, which keeps both halves
    // straight.
    return eng::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, -1}, {2, 0, -1, -1}});
}

class MachineMovementTest : public ::testing::Test {
protected:
    eng::World world;
    eng::Transform* part = nullptr;
    MachineMovement* machine = nullptr;
    const eng::Vec3 rest{0, 1, 0};
    const eng::Quat restRot = eng::math::euler(0, 0, 0);
    const eng::Vec3 down{0, -1, 2};
    const eng::Quat downRot = eng::math::euler(0, 90, 0);

    void SetUp() override { build(); }
    // A fresh press in the same world (table rows each get their own).
    void build() {
        eng::GameObject& object = world.createObject("Press");
        part = &world.createObject("Handle", &object.transform()).transform();
        part->setLocalPosition(rest);
        part->setLocalRotation(restRot);
        machine = &object.addComponent<MachineMovement>();
        machine->Handle = part;
        machine->DownPos = down;
        machine->rotation = downRot;
        machine->behavior = pressCurve();
    }
    void frame() { world.step(kFrame); }

    // Works out the expected pose from the blend: 0.5 gives the position (0, 0, 1), midway between
    // rest and down. A quaternion and its negative are the same rotation, so the dot product is
    // compared by its absolute value.
    void expectPose(float blend, bool rotates, const std::string& where) {
        const eng::Vec3 p = rest + (down - rest) * blend;
        EXPECT_NEAR(part->localPosition().x, p.x, 1e-5f) << where;
        EXPECT_NEAR(part->localPosition().y, p.y, 1e-5f) << where;
        EXPECT_NEAR(part->localPosition().z, p.z, 1e-5f) << where;
        const eng::Quat q = rotates ? eng::math::lerp(restRot, downRot, blend) : restRot;
        EXPECT_NEAR(std::abs(glm::dot(part->localRotation(), q)), 1.0f, 1e-5f) << where;
    }
};

}  // namespace

// Frame by frame: the time value, the blend it gives and whether the machine is idle.
TEST_F(MachineMovementTest, PressRunFollowsTheCurveAndEndsAfterTReachesTwo) {
    struct Row {
        float t, blend;
        bool idle;
    };
    // The frame that brings t to 2 still counts as running; flag rises one frame later, while t
    // stays at 2. On the way back t = 1.25 reads 0.75 from the curve.
    const Row rows[] = {
        {0.25f, 0.25f, false}, {0.5f, 0.5f, false},  {0.75f, 0.75f, false}, {1.0f, 1.0f, false},
        {1.25f, 0.75f, false}, {1.5f, 0.5f, false},  {1.75f, 0.25f, false}, {2.0f, 0.0f, false},
        {2.0f, 0.0f, true},    {2.0f, 0.0f, true},
    };
    for (bool rotate : {true, false}) {
        build();
        machine->canRotate = rotate;
        frame();  // starts: the rest pose is captured
        EXPECT_TRUE(machine->flag);
        machine->StartMoving();  // the first step runs inside the call
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            if (i > 0) frame();
            const std::string where = "row " + std::to_string(i) + (rotate ? " rotating" : " moving only");
            EXPECT_FLOAT_EQ(machine->t, rows[i].t) << where;
            EXPECT_EQ(machine->flag, rows[i].idle) << where;
            expectPose(rows[i].blend, rotate, where);
        }
    }
}

TEST_F(MachineMovementTest, BlendIsClampedToTheRestAndTargetPoses) {
    const std::pair<float, float> rows[] = {{1.7f, 1.0f}, {-0.4f, 0.0f}, {0.6f, 0.6f}};
    for (const auto& [curveValue, blend] : rows) {
        build();
        machine->behavior = eng::AnimationCurve::constant(curveValue);
        frame();
        machine->StartMoving();
        frame();
        expectPose(blend, true, "curve value " + std::to_string(curveValue));
    }
}

// Cakes passing a filling machine within a quarter of a second start one press.
TEST_F(MachineMovementTest, RequestsDuringARunAreIgnoredAndALaterOneStartsAnew) {
    frame();
    std::vector<float> ts;
    for (int i = 0; i < 6; ++i) {
        machine->StartMoving();
        ts.push_back(machine->t);
        frame();
    }
    // Only the first request starts a run. The other five come mid-run and t keeps gaining 0.25
    // per frame; a restart would show 0.25 again, and an extra step would skip a value.
    EXPECT_EQ(ts, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f}));
    while (!machine->flag) frame();
    machine->StartMoving();
    EXPECT_FLOAT_EQ(machine->t, 0.25f);
    EXPECT_FALSE(machine->flag);
}

// At 60 frames a second a run lasts about a quarter of a second.
TEST_F(MachineMovementTest, RunLastsAboutAQuarterSecondAtSixtyFrames) {
    world.step(1.0f / 60);
    machine->StartMoving();
    int frames = 0;
    // The limit of 100 keeps a run that never ends from hanging the test.
    while (!machine->flag && frames < 100) {
        world.step(1.0f / 60);
        ++frames;
    }
    // Each step adds 8/60, so 15 steps reach 2. The first is taken inside StartMoving, which
    // leaves 14 frames plus the one that raises flag, 15 in all; rounding may cost one more.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
}

TEST_F(MachineMovementTest, PlayOnUpdateRestartsOnTheFrameAfterEachRun) {
    machine->playOnUpdate = true;
    std::vector<float> ts;
    for (int i = 0; i < 19; ++i) {
        frame();
        ts.push_back(machine->t);
    }
    // One run fills nine frames: eight steps and the idle frame that repeats 2. Two runs and the
    // first step of a third make the 19 frames recorded.
    const std::vector<float> run{0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f};
    std::vector<float> expected = run;
    expected.insert(expected.end(), run.begin(), run.end());
    expected.push_back(0.25f);
    EXPECT_EQ(ts, expected);
}

TEST_F(MachineMovementTest, DeactivatingMidRunLeavesTheMachineIdleAtRest) {
    frame();
    machine->StartMoving();
    frame();
    frame();
    machine->gameObject().setActive(false);
    frame();
    machine->gameObject().setActive(true);
    EXPECT_TRUE(machine->flag);
    expectPose(0, true, "after reactivation");
    machine->StartMoving();
    EXPECT_FLOAT_EQ(machine->t, 0.25f);
    frame();
    // One frame adds just one step. If the interrupted run were still going beside the new one, t
    // would be further on.
    EXPECT_FLOAT_EQ(machine->t, 0.5f);
}

// A disabled press still answers its pickup; a run cut short by deactivation must
// not leave it refusing every later press.
TEST_F(MachineMovementTest, DisabledPressCutShortStillPressesAgain) {
    frame();
    machine->setEnabled(false);
    machine->StartMoving();
    frame();
    // The run goes on stepping while the component is disabled; it is deactivating the object that
    // cuts it short.
    EXPECT_FLOAT_EQ(machine->t, 0.5f);
    machine->gameObject().setActive(false);
    machine->gameObject().setActive(true);
    frame();
    machine->StartMoving();
    EXPECT_FLOAT_EQ(machine->t, 0.25f);
    frame();
    EXPECT_FLOAT_EQ(machine->t, 0.5f);
}

TEST_F(MachineMovementTest, WithoutAHandleTheRunStillTimesOut) {
    machine->Handle = nullptr;
    frame();
    machine->StartMoving();
    // The step inside StartMoving and these eight frames match the first nine rows of the table
    // above, so flag is up by now even with nothing to move.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_TRUE(machine->flag);
    EXPECT_EQ(part->localPosition(), rest);
}

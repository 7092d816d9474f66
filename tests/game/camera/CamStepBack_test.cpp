#include "game/camera/CamStepBack.h"

#include <gtest/gtest.h>

#include "tests/game/camera/RunnerRig.h"

namespace {

void expectNear(const eng::Vec3& a, const eng::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Made 3 up and 4 behind the runner, it keeps exactly that offset however the runner moves,
// under its new parent, without turning.
TEST(CamStepBack, KeepsTheOffsetItWasMadeWithUnderItsNewParent) {
    cameratest::RunnerRig r;
    r.runner->transform().setPosition({1, 0, 10});
    eng::Transform& parent = r.world.createObject("Cameras").transform();
    parent.setPosition({5, 5, 5});
    eng::GameObject& rigObject = r.world.createObject("Rig");
    rigObject.setActive(false);  // made as content is: fields first, then awake
    rigObject.transform().setPosition({1, 3, 6});
    auto& rig = rigObject.addComponent<game::CamStepBack>();
    rig.CanFollow = true;
    rig.CamParent = &parent;
    rigObject.setActive(true);
    EXPECT_EQ(rig.target(), &r.runner->transform());
    EXPECT_EQ(rigObject.transform().parent(), &parent);
    expectNear(rig.followOffset, {0, 3, -4});
    expectNear(rigObject.transform().position(), {1, 3, 6});

    r.runner->transform().setPosition({-2, 0.5f, 30});
    r.world.step(1.0f / 60);
    expectNear(rigObject.transform().position(), {-2, 3.5f, 26});
}

// The step-back position: steps clamped to 0..5, shaped by the curve, back along the rig's
// forward axis and a third as much down it; stored, never applied.
TEST(CamStepBack, StepBackFollowsTheCurveAndIsOnlyStored) {
    struct Row {
        float steps;
        eng::Vec3 expected;
    };
    // A rig looking down the road and 30 degrees down; a straight curve.
    const float c = std::cos(30 * eng::kDeg2Rad), s = std::sin(30 * eng::kDeg2Rad);
    const Row rows[] = {{0, {0, 0, 0}}, {2.5f, {0, s * 2.5f / 3, -c * 2.5f}}, {9, {0, s * 5 / 3, -c * 5}},
                        {-1, {0, 0, 0}}};
    cameratest::RunnerRig r;
    eng::GameObject& rigObject = r.world.createObject("Rig");
    rigObject.transform().setEulerAngles({30, 0, 0});
    auto& rig = rigObject.addComponent<game::CamStepBack>();
    rig.PosBehavior = eng::AnimationCurve::linear(0, 0, 1, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.steps);
        rig.SetpBack(row.steps);
        expectNear(rig.desirePos(), row.expected);
        expectNear(rigObject.transform().position(), {0, 0, 0});
    }
}

}  // namespace

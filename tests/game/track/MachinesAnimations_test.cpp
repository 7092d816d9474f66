/*
 * Checks a machine that turns a part when a body enters its trigger volume. Entering raises the
 * Animations event and, unless RotateOnEnter is off, turns MovingPart by Rotation over
 * _rotationDuration, eased by a curve. Some tests slide a crate through the volume, others call
 * PlayerRotation directly; both then step the world and read the part's angle. A turn adds to the
 * rotation the part already has, so the tests let one finish before they start the next.
 */
#include "game/track/MachinesAnimations.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using game::MachinesAnimations;

namespace {

constexpr float kFrame = 1.0f / 64;  // 16 frames make exactly a quarter second

class MachinesAnimationsTest : public ::testing::Test {
protected:
    eng::World world;
    eng::GameObject* machineObject = nullptr;
    MachinesAnimations* machine = nullptr;
    eng::Transform* arm = nullptr;

    void SetUp() override {
        world.requireSystem<eng::Physics>();
        machineObject = &world.createObject("Arm Machine");
        machineObject->transform().setPosition({0, 0, 5});
        // The machine stays inactive until its collider, part and duration are set, so it wakes
        // fully wired.
        machineObject->setActive(false);
        machineObject->addComponent<eng::BoxCollider>().isTrigger = true;
        machine = &machineObject->addComponent<MachinesAnimations>();
        arm = &world.createObject("Arm", &machineObject->transform()).transform();
        machine->MovingPart = arm;
        machine->Rotation = {0, 90, 0};
        machine->_rotationDuration = 0.5f;
        machineObject->setActive(true);
    }

    // A body with no particular tag slides through the volume.
    void passBody(MachinesAnimations&) {
        // The argument is not used: the path runs from z = 0 to 10, so a machine has to stand near
        // z = 5 to be hit. A pass takes 22 frames, about 0.34 s, so a half-second turn is still
        // under way on return.
        eng::GameObject& body = world.createObject("Crate");
        body.addComponent<eng::BoxCollider>();
        body.addComponent<eng::Rigidbody>().isKinematic = true;
        for (float z = 0; z <= 10; z += 0.5f) {
            body.transform().setPosition({0, 0, z});
            world.step(kFrame);
        }
        world.destroy(body);
        world.step(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    float yaw() const { return arm->localEulerAngles().y; }
};

}  // namespace

TEST_F(MachinesAnimationsTest, AnyBodyEnteringTheVolumeTurnsThePartOnce) {
    passBody(*machine);
    world.runFor(1.0, kFrame);
    // The second that has gone by would leave room for another turn, so 90 and not 180 shows that
    // leaving the volume starts none.
    EXPECT_NEAR(yaw(), 90, 1e-3f);
}

TEST_F(MachinesAnimationsTest, TurnTakesItsDurationEasedByTheCurve) {
    struct Row {
        const char* what;
        eng::AnimationCurve curve;
        float halfWayYaw;
    };
    // End slopes of 0 and 2 make the last curve t squared: at half time it gives 0.25, and 0.25 of
    // 90 is 22.5.
    const Row rows[] = {
        {"no keys: even turn", eng::AnimationCurve(), 45},
        {"straight curve", eng::AnimationCurve::linear(0, 0, 1, 1), 45},
        // Flat start, steep end: a quarter of the way at half time.
        {"slow start", eng::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}}), 22.5f},
    };
    for (const Row& row : rows) {
        // Turns add up, so the arm goes back to zero before each row.
        arm->setLocalRotation(eng::math::euler(0, 0, 0));
        machine->_behaviour = row.curve;
        machine->PlayerRotation();
        // 16 frames are half of the 0.5 s turn. After 31 of 32 frames an even turn stands at about
        // 87.2 degrees, and the last frame completes it.
        frames(16);
        EXPECT_NEAR(yaw(), row.halfWayYaw, 1e-2f) << row.what;
        frames(15);
        EXPECT_LT(yaw(), 90 - 1e-2f) << row.what;
        frames(1);
        EXPECT_NEAR(yaw(), 90, 1e-2f) << row.what;
    }
}

TEST_F(MachinesAnimationsTest, RepeatedTurnsAddUpAboutThePartsOwnAxes) {
    arm->setLocalRotation(eng::math::euler(90, 0, 0));  // the arm's own y now points along world z
    machine->PlayerRotation();
    world.runFor(0.6, kFrame);
    machine->PlayerRotation();
    world.runFor(0.6, kFrame);
    // Multiplying on the right turns about the part's own axes, so two quarter turns make 180
    // degrees about its own y. Multiplying on the left would turn about the parent's y instead.
    const eng::Quat expected = eng::math::euler(90, 0, 0) * eng::math::euler(0, 180, 0);
    EXPECT_NEAR(std::abs(glm::dot(arm->localRotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(MachinesAnimationsTest, AnimationsRunsEveryWiredCall) {
    int extra = 0;
    machine->Animations.addListener([&] { ++extra; });
    passBody(*machine);
    world.runFor(0.6, kFrame);  // the first turn is over before the next pass
    passBody(*machine);
    world.runFor(1.0, kFrame);
    EXPECT_EQ(extra, 2);
    // The added listener does not replace the turn: each of the two passes both calls it and turns
    // the arm by 90.
    EXPECT_NEAR(yaw(), 180, 1e-2f);
}

TEST_F(MachinesAnimationsTest, WithoutTheUsualWiringAPassOnlyRaisesTheWiredCalls) {
    eng::GameObject& object = world.createObject("Bare Machine");
    object.transform().setPosition({0, 0, 5});
    object.setActive(false);
    object.addComponent<eng::BoxCollider>().isTrigger = true;
    auto& bare = object.addComponent<MachinesAnimations>();
    // The part and the angle are still wired, so an unturned arm is down to this switch alone.
    bare.RotateOnEnter = false;
    bare.MovingPart = &world.createObject("Bare Arm", &object.transform()).transform();
    bare.Rotation = {0, 90, 0};
    object.setActive(true);
    int calls = 0;
    bare.Animations.addListener([&] { ++calls; });
    passBody(bare);
    world.runFor(1.0, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(bare.MovingPart->localEulerAngles().y, 0, 1e-3f);
}

TEST_F(MachinesAnimationsTest, ACloneOfTheMachineTurnsItsOwnPart) {
    machineObject->transform().setPosition({0, 0, 50});  // keep the original out of the way
    eng::GameObject& copy = world.instantiate(*machineObject);
    copy.transform().setPosition({0, 0, 5});
    auto* copied = copy.getComponent<MachinesAnimations>();
    ASSERT_NE(copied, nullptr);
    // The clone's reference has to lead to its own child. If it still led to the original arm, a
    // pass through the clone would turn the wrong machine.
    ASSERT_NE(copied->MovingPart.get(), arm);
    passBody(*copied);
    world.runFor(1.0, kFrame);
    EXPECT_NEAR(copied->MovingPart->localEulerAngles().y, 90, 1e-2f);
    EXPECT_NEAR(yaw(), 0, 1e-3f);
}

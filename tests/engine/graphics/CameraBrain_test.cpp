/*
 * The tests place virtual cameras in a World, step it, and check which one the CameraBrain makes
 * live and what pose and lens the real Camera receives. Changes to priority, enabled state or
 * targets are made between steps and are checked after the next one. Rig sets the blend time to
 * zero, so a change of live camera is an immediate cut unless a test sets a blend time itself.
 * Positions that come out of arithmetic are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/CameraOffset.h"
#include "engine/graphics/GraphicsModule.h"
#include "engine/graphics/VirtualCamera.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The member order matters: main is created from world, so world must be declared first. The
// constructor tags the camera before installing graphics and then turns blending off.
struct Rig {
    World world;
    Camera& main = world.createObject("Main Camera").addComponent<Camera>();
    Rig() {
        main.gameObject().tag = "MainCamera";
        installGraphics(world);
        cameraBrain(world).blendSeconds = 0;
    }
    VirtualCamera& add(const std::string& name, int priority, const Vec3& at) {
        auto& go = world.createObject(name);
        go.transform().setPosition(at);
        auto& cam = go.addComponent<VirtualCamera>();
        cam.priority = priority;
        return cam;
    }
};

}  // namespace

TEST(CameraBrain, LiveCameraIsHighestPriorityThenMostRecentlyEnabled) {
    Rig rig;
    auto& menu = rig.add("Menu", 10, {0, 5, -10});
    auto& run = rig.add("Run", 10, {0, 3, -6});   // same priority, enabled later
    auto& finish = rig.add("Finish", 5, {0, 8, 0});
    rig.world.step(kFrame);
    EXPECT_EQ(cameraBrain(rig.world).liveCamera(), &run);
    expectNear(rig.main.transform().position(), {0, 3, -6});

    struct Step {
        const char* what;
        std::function<void()> act;
        VirtualCamera* expected;
    };
    // The steps build on each other, so their order can't be changed freely. Finish gets priority
    // 20 in the second step and keeps it through the fourth; the last step lowers it to 10, where
    // all three cameras tie and Run wins by being reactivated last.
    const Step steps[] = {
        {"menu re-enabled is now the most recent", [&] { menu.setEnabled(false); menu.setEnabled(true); }, &menu},
        {"a higher priority wins over recency", [&] { finish.priority = 20; }, &finish},
        {"deactivating the live camera falls back", [&] { finish.gameObject().setActive(false); }, &menu},
        {"reactivated, it is live again", [&] { finish.gameObject().setActive(true); }, &finish},
        {"equal priority, the most recent wins",
         [&] {
             finish.priority = 10;
             run.gameObject().setActive(false);
             run.gameObject().setActive(true);
         },
         &run},
    };
    for (const Step& s : steps) {
        s.act();
        rig.world.step(kFrame);
        EXPECT_EQ(cameraBrain(rig.world).liveCamera(), s.expected) << s.what;
        // Without a blend the main camera takes the live pose unchanged, so an exact comparison
        // holds.
        EXPECT_EQ(rig.main.transform().position(), s.expected->transform().position()) << s.what;
    }
}

TEST(CameraBrain, MainCameraTakesTheLiveLens) {
    Rig rig;
    auto& cam = rig.add("Run", 10, {0, 3, -6});
    cam.fieldOfView = 50;
    cam.farClip = 15;
    rig.world.step(kFrame);
    EXPECT_FLOAT_EQ(rig.main.fieldOfView, 50);
    EXPECT_FLOAT_EQ(rig.main.farClip, 15);
    cam.farClip = 50;  // widened while paused still shows
    rig.world.setTimeScale(0);
    rig.world.step(kFrame);
    EXPECT_FLOAT_EQ(rig.main.farClip, 50);
}

TEST(CameraBrain, FollowLookAtAndOffsetExtension) {
    Rig rig;
    auto& runner = rig.world.createObject("Runner");
    runner.transform().setPosition({1, 0, 20});
    auto& cam = rig.add("Run", 10, {0, 0, 0});
    cam.follow = &runner.transform();
    cam.lookAt = &runner.transform();
    cam.followOffset = {0, 4, -8};
    rig.world.step(kFrame);
    // The runner at (1, 0, 20) plus the offset (0, 4, -8) gives (1, 4, 12). Looking back from
    // there at the runner gives the direction (0, -4, 8).
    expectNear(cam.transform().position(), {1, 4, 12});
    expectNear(rig.main.transform().forward(), glm::normalize(Vec3(0, -4, 8)));

    // The extension shifts the finished camera along its own axes, not the rig.
    auto& extension = cam.gameObject().addComponent<CameraOffset>();
    extension.offset = {0, 0, -1.25f};
    rig.world.step(kFrame);
    expectNear(cam.transform().position(), {1, 4, 12});
    // The unit forward vector is about (0, -0.447, 0.894). Moving 1.25 back along it puts the main
    // camera near (1, 4.559, 10.882), while the virtual camera itself stays at (1, 4, 12).
    expectNear(rig.main.transform().position(), Vec3(1, 4, 12) - 1.25f * glm::normalize(Vec3(0, -4, 8)));
}

TEST(CameraBrain, DampedFollowClosesMostOfTheGapInTheDampingTime) {
    Rig rig;
    auto& runner = rig.world.createObject("Runner");
    auto& cam = rig.add("Run", 10, {0, 0, 0});
    cam.follow = &runner.transform();
    cam.followOffset = {0, 0, 0};
    cam.followDamping = {0, 0, 0.5f};
    // This step uses up the undamped first frame. Without it the camera would jump straight to the
    // moved runner and no damping would be measured.
    rig.world.step(kFrame);  // the first frame snaps
    runner.transform().setPosition({0, 0, 10});
    for (int i = 0; i < 15; ++i) rig.world.step(kFrame);  // a quarter second
    const float quarter = cam.transform().position().z;
    for (int i = 0; i < 15; ++i) rig.world.step(kFrame);  // half a second in all
    EXPECT_GT(quarter, 5);
    EXPECT_LT(quarter, 9.5f);
    // At 9.9 of 10 units, one hundredth of the gap is left after the damping time of 0.5 s. With
    // exponential decay a tenth is left at half that time, about z = 9, which fits the bounds on
    // the quarter-second value.
    EXPECT_NEAR(cam.transform().position().z, 9.9f, 0.01f);
}

TEST(CameraBrain, ChangingLiveCameraBlendsThenSettles) {
    Rig rig;
    cameraBrain(rig.world).blendSeconds = 1;
    auto& menu = rig.add("Menu", 10, {0, 0, 0});
    rig.world.step(kFrame);  // the first camera is cut to
    expectNear(rig.main.transform().position(), {0, 0, 0});

    rig.add("Run", 20, {0, 0, 10});
    // Thirty frames of 1/60 s are half of the one-second blend, so the camera should be near z = 5
    // on its way from 0 to 10.
    for (int i = 0; i < 30; ++i) rig.world.step(kFrame);
    EXPECT_TRUE(cameraBrain(rig.world).blending());
    EXPECT_NEAR(rig.main.transform().position().z, 5, 0.2f);  // an ease in and out is halfway at half time
    // This makes 61 frames in all, one more than the blend needs, so rounding in the summed frame
    // times can't leave it unfinished.
    for (int i = 0; i < 31; ++i) rig.world.step(kFrame);
    EXPECT_FALSE(cameraBrain(rig.world).blending());
    expectNear(rig.main.transform().position(), {0, 0, 10});
    (void)menu;
}

// Neither installGraphics nor cameraBrain is called here, so the brain must come from adding the
// VirtualCamera. The main camera has no tag either and is still driven.
TEST(CameraBrain, ComesWithTheFirstVirtualCamera) {
    World world;
    auto& main = world.createObject("Main Camera").addComponent<Camera>();
    auto& rig = world.createObject("Rig");
    rig.transform().setPosition({0, 2, -4});
    rig.addComponent<VirtualCamera>();
    EXPECT_NE(world.system<CameraBrain>(), nullptr);
    world.step(kFrame);
    expectNear(main.transform().position(), {0, 2, -4});
}

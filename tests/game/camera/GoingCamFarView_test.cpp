/*
 * Steps a world with time scale 0 and checks that a camera's far clip still widens to its target
 * on schedule and then stays there.
 */
#include "game/camera/GoingCamFarView.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/VirtualCamera.h"

namespace {

// Real time drives the widening, so a paused game still gets its far view on time.
TEST(GoingCamFarView, ReachesTheFarDistanceAfterItsDurationEvenWithTimeStopped) {
    eng::World world;
    world.makeCurrent();
    world.time().timeScale = 0;
    eng::GameObject& rig = world.createObject("Camera");
    auto& camera = rig.addComponent<eng::VirtualCamera>();
    camera.farClip = 30;
    auto& far = rig.addComponent<game::GoingCamFarView>();
    far.Duration = 2;
    far.TargetFar = 250;

    world.runFor(1.0f);
    // The band is 40 to 60 percent of the 220 unit span, so the clip must lie between 118 and 162.
    EXPECT_GT(camera.farClip, 30 + (250 - 30) * 0.4f);
    EXPECT_LT(camera.farClip, 30 + (250 - 30) * 0.6f);
    world.runFor(1.05f);
    EXPECT_FLOAT_EQ(camera.farClip, 250);
    world.runFor(1.0f);
    EXPECT_FLOAT_EQ(camera.farClip, 250) << "it ended at the far distance";
}

}  // namespace

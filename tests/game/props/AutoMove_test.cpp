#include "game/props/AutoMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"

using game::AutoMove;

// The phase steps per frame: the same number of frames gives the same place
// whatever the frame time.
TEST(AutoMove, PhaseAdvancesPerFrameNotPerSecond) {
    for (float frameTime : {1.0f / 60, 1.0f / 20}) {
        eng::World world;
        eng::GameObject& cloud = world.createObject("Cloud");
        cloud.transform().setPosition({4, 3, 20});
        AutoMove& move = cloud.addComponent<AutoMove>();
        move.m_AmplitudeX = 0.5f;
        move.m_AmplitudeY = 1;
        move.m_AmplitudeZ = 0;
        move.m_VelocityY = 0.1f;
        for (int f = 0; f < 12; ++f) world.step(frameTime);
        const eng::Vec3 at = cloud.transform().position();
        // Started on the first frame, which already moves it: 12 steps of phase.
        EXPECT_NEAR(at.x, 4 + 0.5f * std::sin(12 * 0.08f), 1e-4f) << frameTime;
        EXPECT_NEAR(at.y, 3 + std::sin(12 * 0.1f), 1e-4f) << frameTime;
        EXPECT_FLOAT_EQ(at.z, 20) << frameTime;
    }
}

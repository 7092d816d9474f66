#include "game/camera/HightAdjust.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

struct Screen {
    int width, height;
    float pullBack;  // along the camera's forward axis
};

// The authored offset plus the pull-back of the screen's shape, and again when the window changes shape.
TEST(HightAdjust, NarrowScreensPullTheCameraBackOnTopOfItsAuthoredOffset) {
    const Screen screens[] = {
        {1080, 2340, -1.923f},  // 9:19.5 phone
        {1080, 1920, -1.25f},   // 9:16
        {1536, 2048, 0.0f},     // 3:4 tablet: as authored (within rounding)
        {2048, 1536, 0.0f},     // wider still: never pushed forward
        {500, 2000, -3.0f},     // narrower than any phone: at most 3 units
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        eng::World world;
        world.makeCurrent();
        auto& input = world.addSystem<eng::Input>();
        input.setScreenSize(s.width, s.height);
        eng::GameObject& rig = world.createObject("Camera");
        auto& offset = rig.addComponent<eng::CameraOffset>();
        offset.offset = {0.5f, 1, 2};
        auto& adjust = rig.addComponent<game::HightAdjust>();
        world.step(1.0f / 60);
        EXPECT_NEAR(adjust.pullBack().z, s.pullBack, 1e-3f);
        EXPECT_NEAR(offset.offset.x, 0.5f, 1e-6f);
        EXPECT_NEAR(offset.offset.y, 1, 1e-6f);
        EXPECT_NEAR(offset.offset.z, 2 + s.pullBack, 1e-3f);

        input.setScreenSize(1536, 2048);  // the window turns into a tablet's shape
        world.step(1.0f / 60);
        EXPECT_NEAR(offset.offset.z, 2, 1e-3f) << "back to the authored offset, not stacked";
    }
}

}  // namespace

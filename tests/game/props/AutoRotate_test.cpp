#include "game/props/AutoRotate.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using game::AutoRotate;

namespace {

constexpr float kFrame = 1.0f / 64;  // 64 frames make exactly a second

struct AutoRotateTest : ::testing::Test {
    eng::World world;
    AutoRotate* spinner = nullptr;

    AutoRotate& make(bool upDown) {
        eng::GameObject& object = world.createObject("Lollipop");
        object.transform().setPosition({1.5f, 2, 30});
        spinner = &object.addComponent<AutoRotate>();
        spinner->Axis = {0, 90, 0};
        spinner->UpDown = upDown;
        // Up 3 curve units over the first curve unit (5 s), then back to 0 at 2 (10 s).
        spinner->behavior = eng::AnimationCurve({{0, 0, 3, 3}, {1, 3, 0, 0}, {2, 0, -3, -3}});
        return *spinner;
    }
    eng::Vec3 at() const { return spinner->transform().position(); }
};

}  // namespace

TEST_F(AutoRotateTest, WithoutUpDownItOnlySpinsAndKeepsItsHeight) {
    make(false);
    world.runFor(1.0, kFrame);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 90, 0.05f);
    for (int f = 0; f < 64 * 4; ++f) {
        world.step(kFrame);
        ASSERT_FLOAT_EQ(at().y, 2) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(at().x, 1.5f);
    EXPECT_FLOAT_EQ(at().z, 30);
}

TEST_F(AutoRotateTest, WithUpDownTheHeightFollowsTheCurveOverGameTimeAndRepeats) {
    make(true);
    world.runFor(5.0, kFrame);  // curve time 1: the top, 3 curve units = 1 world unit
    EXPECT_NEAR(at().y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at().x, 1.5f);
    EXPECT_FLOAT_EQ(at().z, 30);
    world.runFor(5.0, kFrame);  // curve time 2: back down
    EXPECT_NEAR(at().y, 2.0f, 1e-3f);
    world.runFor(5.0, kFrame);  // curve time 3 repeats curve time 1
    EXPECT_NEAR(at().y, 3.0f, 1e-3f);
}

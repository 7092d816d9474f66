/*
 * Checks a panel that pauses, then slides to a target along a curve, by stepping a bare world a
 * quarter second at a time and reading the x it reaches. The fixture leaves the panel inactive, so
 * each test can finish setting fields and then start the slide by activating it. The target stands
 * 400 to the right at the same height, so x reads as 400 times the curve value.
 */
#include "game/ending/MoveUi.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using game::MoveUi;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary

struct MoveUiTest : ::testing::Test {
    eng::World world;
    eng::GameObject& target = world.createObject("Target");
    MoveUi* mover = nullptr;

    void SetUp() override {
        target.transform().setPosition({400, 100, 0});
        eng::GameObject& o = world.createObject("Panel");
        o.setActive(false);
        o.transform().setPosition({0, 100, 0});
        mover = &o.addComponent<MoveUi>();
        mover->TargetPostion = target.transform();
        mover->delay = 0.5f;
        // The middle key lies above 1: half-way through, x is 400 * 1.25 = 500, past the target. A
        // clamped curve would stop at 400.
        mover->curve = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.25f, 0, 0}, {1, 1, 0, 0}});
    }
    std::vector<float> xs(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            out.push_back(mover->transform().position().x);
        }
        return out;
    }
};

}  // namespace

TEST_F(MoveUiTest, WaitsThenSlidesAlongTheUnclampedCurve) {
    mover->gameObject().setActive(true);
    const float q = mover->curve.evaluate(0.25f);
    const float tq = mover->curve.evaluate(0.75f);
    // The pause ends at 0.5 s and that frame already moves: t = 0.25, 0.5 (overshoot), 0.75, 1.
    EXPECT_EQ(xs(7), (std::vector<float>{0, 400 * q, 500, 400 * tq, 400, 400, 400}));
}

TEST_F(MoveUiTest, EachEnablingStartsAgainFromWhereItFirstStood) {
    mover->gameObject().setActive(true);
    xs(7);
    mover->gameObject().setActive(false);
    mover->transform().setPosition({-50, 0, 0});  // moved while hidden
    mover->gameObject().setActive(true);
    // Checked before any step: enabling alone has to put the panel back, not the first frame of
    // the slide.
    EXPECT_EQ(mover->transform().position(), eng::Vec3(0, 100, 0));
    EXPECT_EQ(mover->initPos, eng::Vec3(0, 100, 0));
    EXPECT_EQ(xs(7).back(), 400);
}

TEST_F(MoveUiTest, WithoutATargetTheElementStaysPut) {
    mover->TargetPostion = nullptr;
    mover->gameObject().setActive(true);
    EXPECT_EQ(xs(7), std::vector<float>(7, 0));
}

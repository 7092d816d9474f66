/*
 * Steps a component that moves and scales its object between two poses during liveDuration, then
 * deactivates it. Tests configure it through make before the first step, then compare the pose and
 * active flag that run records after each step.
 */
#include "game/ending/CashAmountParticles.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using game::CashAmountParticles;

namespace {

// With a lifetime of 0.5, four steps give t = 0.25, 0.5, 0.75 and 1 without rounding, which lets
// samples be compared exactly.
constexpr float kFrame = 0.125f;  // exact in binary

struct Sample {
    eng::Vec3 position, scale;
    bool active;
    friend bool operator==(const Sample&, const Sample&) = default;
};

struct CashAmountParticlesTest : ::testing::Test {
    eng::World world;

    CashAmountParticles& make(float liveDuration, eng::AnimationCurve move, eng::AnimationCurve size) {
        eng::GameObject& o = world.createObject("Cash");
        auto& p = o.addComponent<CashAmountParticles>();
        p.liveDuration = liveDuration;
        p.Movebehariour = std::move(move);
        p.Sizebehariour = std::move(size);
        p.startpos = {0, 0, 0};
        p.endpos = {8, 16, 0};
        p.startsize = {1, 1, 1};
        p.endsize = {3, 3, 3};
        return p;
    }
    // The first sample is taken after one step, so the start pose itself is not recorded.
    std::vector<Sample> run(CashAmountParticles& p, int frames) {
        std::vector<Sample> out;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            out.push_back({p.transform().position(), p.transform().localScale(), p.gameObject().activeSelf()});
        }
        return out;
    }
};

}  // namespace

// At t = 0.25, x is 8 * 0.25 = 2 and the scale is 1 + 2 * 0.25 = 1.5. The end pose stays visible
// for one frame.
TEST_F(CashAmountParticlesTest, TravelsAndGrowsAlongItsCurvesThenGoesAFrameAfterTheEnd) {
    CashAmountParticles& p = make(0.5f, eng::AnimationCurve::linear(0, 0, 1, 1), eng::AnimationCurve::linear(0, 0, 1, 1));
    const std::vector<Sample> expected = {
        {{2, 4, 0}, {1.5f, 1.5f, 1.5f}, true},
        {{4, 8, 0}, {2, 2, 2}, true},
        {{6, 12, 0}, {2.5f, 2.5f, 2.5f}, true},
        {{8, 16, 0}, {3, 3, 3}, true},  // t reaches 1
        {{8, 16, 0}, {3, 3, 3}, false},
    };
    EXPECT_EQ(run(p, 5), expected);
}

// The move curve's 2 counts as 1 and gives endpos; the size curve's -1 counts as 0 and gives
// startsize.
TEST_F(CashAmountParticlesTest, CurveValuesAreClampedToTheEndPoints) {
    // Overshooting and undershooting curves stay between the two poses.
    CashAmountParticles& p = make(0.5f, eng::AnimationCurve::constant(2), eng::AnimationCurve::constant(-1));
    const std::vector<Sample> seen = run(p, 2);
    EXPECT_EQ(seen[0].position, eng::Vec3(8, 16, 0));
    EXPECT_EQ(seen[0].scale, eng::Vec3(1, 1, 1));
}

// A zero lifetime must count as finished, not divide zero by zero.
TEST_F(CashAmountParticlesTest, NoLifetimeEndsAtOnce) {
    CashAmountParticles& p = make(0, eng::AnimationCurve::linear(0, 0, 1, 1), eng::AnimationCurve::linear(0, 0, 1, 1));
    const std::vector<Sample> seen = run(p, 2);
    EXPECT_EQ(seen[0].position, eng::Vec3(8, 16, 0));
    EXPECT_FALSE(seen[1].active);
}

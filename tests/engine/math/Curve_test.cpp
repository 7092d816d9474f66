/*
 * Evaluates keyframe curves at times whose results can be worked out by hand. Keys are written as
 * time, value, incoming tangent and outgoing tangent; a segment uses the outgoing tangent of its
 * left key and the incoming tangent of its right key. The tests go from the smooth formula to its
 * special cases: infinite tangents, times outside the keys, few or unsorted keys, and keys at the
 * same time.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

using eng::AnimationCurve;
using eng::CurveKey;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, HermiteSegmentMatchesTheBasisAtKnownPoints) {
    // Keys (0, 0, out 1) and (2, 1, in 0): s = t / 2, span 2.
    const AnimationCurve c({{0, 0, 0, 1}, {2, 1, 0, 0}});
    struct Row {
        float t, expected;
    };
    const Row rows[] = {
        {0.0f, 0.0f},
        {0.5f, 0.4375f},  // s = .25: (-2s^3+3s^2) + (s^3-2s^2+s)*2 = .15625 + .28125
        {1.0f, 0.75f},    // s = .5: .5 + .125*2
        {1.5f, 0.9375f},  // s = .75: .84375 + .046875*2
        {2.0f, 1.0f},
    };
    for (const Row& r : rows) EXPECT_NEAR(c.evaluate(r.t), r.expected, 1e-5f) << "t = " << r.t;
}

TEST(AnimationCurve, IncomingTangentOfTheNextKeyShapesTheSegmentEnd) {
    // Only the (s^3 - s^2) * span * in term is non-zero: at s = .5 it is -.125 * 1 * 4.
    const AnimationCurve c({{0, 0, 0, 0}, {1, 0, 4, 0}});
    EXPECT_NEAR(c.evaluate(0.5f), -0.5f, 1e-6f);
}

TEST(AnimationCurve, PicksTheSegmentContainingTheTime) {
    const AnimationCurve c({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 20, 0, 0}});
    // A time that falls exactly on an inner key must give that key's value, whichever neighbouring
    // segment is chosen.
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 10.0f);
    EXPECT_NEAR(c.evaluate(2.0f), 15.0f, 1e-5f);  // flat tangents: midpoint of the second segment
    EXPECT_NEAR(c.evaluate(0.5f), 5.0f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheKeyValueUntilTheNextKey) {
    const AnimationCurve outStep({{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 9, 0, 0}});
    EXPECT_FLOAT_EQ(outStep.evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(outStep.evaluate(1.0f), 5.0f);
    EXPECT_NEAR(outStep.evaluate(1.5f), 7.0f, 1e-5f);  // the next segment is smooth again

    // Here the infinity sits on the incoming side of the right key, and its sign is negative.
    // Either end of a segment can turn it into a step, and the left value 1 holds until time 1.
    const AnimationCurve inStep({{0, 1, 0, 0}, {1, 5, -kInf, 0}});
    EXPECT_FLOAT_EQ(inStep.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(inStep.evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, ClampsToTheEndValuesOnBothSides) {
    // The end tangents are 5 on purpose: a curve that went on along its slope would read far below
    // 3 at time -10.
    const AnimationCurve c({{1, 3, 5, 5}, {2, 7, 5, 5}});
    EXPECT_FLOAT_EQ(c.evaluate(-10.0f), 3.0f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(c.evaluate(2.0f), 7.0f);
    EXPECT_FLOAT_EQ(c.evaluate(99.0f), 7.0f);
}

TEST(AnimationCurve, OneKeyIsConstantAndNoKeysReadZero) {
    const AnimationCurve one({{0.5f, 4, 10, 10}});
    for (float t : {-1.0f, 0.5f, 3.0f}) EXPECT_FLOAT_EQ(one.evaluate(t), 4.0f);
    const AnimationCurve none;
    EXPECT_TRUE(none.empty());
    EXPECT_FLOAT_EQ(none.evaluate(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(none.lastKeyTime(), 0.0f);
}

TEST(AnimationCurve, SortsKeysGivenOutOfOrder) {
    // Segment lookup needs ascending times, so the constructor has to order the keys before
    // evaluate() is used.
    const AnimationCurve c({{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_FLOAT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c.keys()[2].time, 2.0f);
    EXPECT_FLOAT_EQ(c.lastKeyTime(), 2.0f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 10.0f);
}

TEST(AnimationCurve, KeysSharingATimeJumpWithoutDividingByZero) {
    // Two keys at time 1 form a segment of zero length. Just before it the curve heads for 1; at
    // exactly 1 the later key wins, so the value jumps to 5.
    const AnimationCurve c({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(c.evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, FactoriesBuildLinesEasesAndConstants) {
    // The slope is 4 / 2 = 2, so time 0.5 gives 1 and time 1.5 gives 3.
    const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
    EXPECT_NEAR(line.evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.evaluate(1.5f), 3.0f, 1e-5f);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.evaluate(0.25f), 0.15625f, 1e-5f);  // smoothstep
    EXPECT_FLOAT_EQ(AnimationCurve::constant(3).evaluate(0.7f), 3.0f);
    // Both keys sit at time 1, where the slope would be 4 / 0. Time 0 lies before them and still
    // reads the first value, 2.
    EXPECT_FLOAT_EQ(AnimationCurve::linear(1, 2, 1, 6).evaluate(0.0f), 2.0f);
}

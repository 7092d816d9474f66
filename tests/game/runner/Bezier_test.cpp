/*
 * Checks the quadratic curve at known parameters and the control point that makes it reach for a
 * given point.
 */
#include "game/runner/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>

using game::Bezier;

namespace {
bool near(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(a - b) < 1e-5f; }
}  // namespace

TEST(Bezier, CurveStartsAndEndsOnItsEndsAndWeighsTheMiddleByHalf) {
    const eng::Vec3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 4};
    EXPECT_TRUE(near(Bezier::Curve(a, b, c, 0), a));
    EXPECT_TRUE(near(Bezier::Curve(a, b, c, 1), c));
    EXPECT_TRUE(near(Bezier::Curve(a, b, c, 0.5f), 0.25f * a + 0.5f * b + 0.25f * c));
    // At t = 0.25 the weights are 0.75², 2 x 0.75 x 0.25 and 0.25², which sum to 1.
    EXPECT_FLOAT_EQ(Bezier::Curve(1, 3, 9, 0.25f), 0.5625f * 1 + 0.375f * 3 + 0.0625f * 9);
}

TEST(Bezier, ControlBendsTheCurveSoItsApexMeetsThePointAimedAt) {
    struct Row {
        const char* what;
        eng::Vec3 from, to, through, control;
    };
    const Row rows[] = {
        {"above the middle: reflected once more above", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 2, 0}},
        {"on the line: itself, a straight curve", {0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"off a slanted line", {0, 0, 0}, {0, 2, 2}, {0, 2, 0}, {0, 3, -1}},
        {"ends that meet: no line to project on", {1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}},
    };
    for (const Row& row : rows) {
        // The control is twice the point minus its projection on the line. For the slanted row the
        // projection is (0, 1, 1), so (0, 4, 0) - (0, 1, 1) gives (0, 3, -1).
        const eng::Vec3 control = Bezier::Control(row.from, row.to, row.through);
        EXPECT_TRUE(near(control, row.control)) << row.what;
        // True for the first and third rows; ends that meet are excluded.
        const bool midway = glm::length(row.from - row.to) > 0 &&
                            std::abs(glm::dot(row.through - 0.5f * (row.from + row.to), row.to - row.from)) < 1e-6f;
        if (midway) {  // the point aimed at lies over the middle: the curve passes through it
            EXPECT_TRUE(near(Bezier::Curve(row.from, control, row.to, 0.5f), row.through)) << row.what;
        }
    }
}

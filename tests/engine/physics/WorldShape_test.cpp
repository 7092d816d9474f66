#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

#include "engine/math/Random.h"

using eng::Vec3;
using eng::WorldShape;

namespace {

eng::Mat4 pose(const Vec3& at, float yawDegrees = 0, const Vec3& scale = Vec3(1)) {
    return glm::translate(eng::Mat4(1), at) * glm::mat4_cast(eng::math::euler(0, yawDegrees, 0)) *
           glm::scale(eng::Mat4(1), scale);
}
WorldShape cube(const Vec3& at, float yaw = 0) { return WorldShape::box(pose(at, yaw), Vec3(0), Vec3(1)); }
WorldShape ball(const Vec3& at, float r) { return WorldShape::sphere(pose(at), Vec3(0), r); }

}  // namespace

TEST(WorldShape, OverlapIsExactWhereTheBoundsAreNot) {
    struct Row {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    const Row rows[] = {
        {"turned cubes side by side along their faces", cube({0, 0, 0}, 45), cube({1, 0, 1}, 45), false},
        {"turned cubes close", cube({0, 0, 0}, 45), cube({0.6f, 0, 0.6f}, 45), true},
        {"ball off a cube's edge", cube({0, 0, 0}), ball({0.9f, 0.9f, 0}, 0.5f), false},
        {"ball over a cube's edge", cube({0, 0, 0}), ball({0.8f, 0.8f, 0}, 0.5f), true},
        {"cubes touching faces", cube({0, 0, 0}), cube({1, 0, 0}), true},
        {"cubes a hair apart", cube({0, 0, 0}), cube({1.001f, 0, 0}), false},
        {"balls touching", ball({0, 0, 0}, 0.5f), ball({1, 0, 0}, 0.5f), true},
        {"balls apart", ball({0, 0, 0}, 0.5f), ball({1.01f, 0, 0}, 0.5f), false},
        {"cube inside a large box", cube({0, 0, 0}), WorldShape::box(pose({0, 0, 0}), Vec3(0), Vec3(10)), true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(eng::overlaps(row.a, row.b), row.overlap) << row.what;
        EXPECT_EQ(eng::overlaps(row.b, row.a), row.overlap) << row.what << " (swapped)";
    }
    EXPECT_TRUE(rows[0].a.bounds().overlaps(rows[0].b.bounds())) << "the bounds alone would report the first row";
}

TEST(WorldShape, SkewedBoxesGiveTheSameAnswerBothWays) {
    // A box turned inside a turned, unevenly scaled parent is a slanted block.
    const eng::Mat4 skewing = pose({0, 0, 0}, 30, {3, 1, 1}) * pose({0, 0, 0}, 45);
    const WorldShape slanted = WorldShape::box(skewing, Vec3(0), Vec3(1));
    int overlapping = 0;
    for (float x = -3; x <= 3; x += 0.25f)
        for (float z = -3; z <= 3; z += 0.25f) {
            const WorldShape other = cube({x, 0.3f, z}, 20);
            const bool ab = eng::overlaps(slanted, other);
            ASSERT_EQ(ab, eng::overlaps(other, slanted)) << "at " << x << ", " << z;
            overlapping += ab;
        }
    EXPECT_GT(overlapping, 10);
    EXPECT_LT(overlapping, 600);
}

TEST(WorldShape, RaysReportTheFirstSurfaceInReach) {
    const WorldShape box = cube({0, 0, 0});
    const WorldShape sphere = ball({0, 0, 0}, 1);

    auto down = eng::intersectRay(box, {0, 5, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(glm::length(down->normal - Vec3(0, 1, 0)), 0, 1e-5f);

    auto side = eng::intersectRay(cube({0, 0, 0}, 90), {-5, 0.2f, 0.1f}, {1, 0, 0}, 100);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(side->normal.x, -1, 1e-5f);

    auto front = eng::intersectRay(sphere, {0, 0, -5}, {0, 0, 1}, 100);
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->distance, 4, 1e-5f);
    EXPECT_NEAR(front->normal.z, -1, 1e-5f);

    EXPECT_FALSE(eng::intersectRay(box, {0, 5, 0}, {0, -1, 0}, 4));      // short of it
    EXPECT_FALSE(eng::intersectRay(box, {0, 5, 0}, {0, 1, 0}, 100));     // pointing away
    EXPECT_FALSE(eng::intersectRay(box, {0, 0.2f, 0}, {0, -1, 0}, 100)); // starts inside
    EXPECT_FALSE(eng::intersectRay(sphere, {0, 0, 0.5f}, {0, 0, 1}, 100));
    EXPECT_FALSE(eng::intersectRay(box, {2, 5, 0}, {0, -1, 0}, 100));    // passes beside
}

TEST(WorldShape, BoxesOnTheWorldAxesGiveTheFullTestsAnswerToTheLastBit) {
    // The same box with a -0 in an axis is off the fast path but has the same values,
    // so the full separating axis test must agree with the three comparisons,
    // right at touching and one float step either side of it.
    auto longWay = [](WorldShape s) {
        s.axis[0].y = -0.0f;
        return s;
    };
    eng::Random rng(5);
    int overlapping = 0, checked = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 size(rng.range(0.1f, 6.0f), rng.range(0.1f, 6.0f), rng.range(0.1f, 6.0f));
        const Vec3 at(rng.range(-300.0f, 300.0f), rng.range(-5.0f, 5.0f), rng.range(0.0f, 600.0f));
        const WorldShape a = WorldShape::box(pose(at), Vec3(0), size);
        Vec3 otherSize(rng.range(0.1f, 2.0f), rng.range(0.1f, 2.0f), rng.range(0.1f, 2.0f));
        // Put b so that it touches a along one axis, then nudge it a float step or none.
        const int axis = rng.range(0, 3);
        Vec3 bAt = at + Vec3(rng.range(-0.2f, 0.2f), rng.range(-0.2f, 0.2f), rng.range(-0.2f, 0.2f));
        bAt[axis] = at[axis] + a.half[axis] + otherSize[axis] * 0.5f;
        const int nudge = rng.range(-1, 2);
        if (nudge != 0) bAt[axis] = std::nextafter(bAt[axis], nudge > 0 ? 1e9f : -1e9f);
        const WorldShape b = WorldShape::box(pose(bAt), Vec3(0), otherSize);
        ASSERT_TRUE(a.onWorldAxes() && b.onWorldAxes());
        ASSERT_FALSE(longWay(a).onWorldAxes());
        const bool fast = eng::alignedBoxesOverlap(a, b);
        ASSERT_EQ(fast, eng::overlaps(a, b)) << "case " << i;
        ASSERT_EQ(fast, eng::overlaps(longWay(a), longWay(b))) << "case " << i;
        overlapping += fast;
        ++checked;
    }
    EXPECT_GT(overlapping, checked / 5);
    EXPECT_LT(overlapping, checked * 4 / 5);

    // Infinite centres go the long way and give its answer.
    WorldShape far = cube({0, 0, 0});
    far.center = Vec3(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0);
    EXPECT_EQ(eng::alignedBoxesOverlap(cube({0, 0, 0}), far), eng::overlaps(longWay(cube({0, 0, 0})), longWay(far)));
    WorldShape endless = cube({0, 0, 0});
    endless.half.x = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(endless.onWorldAxes());
}

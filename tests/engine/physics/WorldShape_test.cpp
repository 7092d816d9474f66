/*
 * Tests overlap and ray queries on boxes and spheres placed by a matrix. Small hand-worked cases
 * fix the expected answers for overlaps, touching and rays. The last two tests compare overlaps(),
 * and for unturned boxes alignedBoxesOverlap(), with the full separating axis test at positions
 * where rounding decides. Both also count how many pairs overlapped, so a run in which nearly all
 * pairs gave one answer fails.
 */
#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

#include "engine/math/Random.h"

using eng::Vec3;
using eng::WorldShape;

namespace {

// Applied from right to left: scale, then yaw, then move. With scale 2, no yaw and a place of (5,
// 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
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
    // The first pair is 1.41 apart along a face normal while the half sizes add up to 1, so a gap
    // remains. The cube's edge lies at (0.5, 0.5): from (0.9, 0.9) it is 0.57 away, beyond the
    // ball's radius of 0.5, and from (0.8, 0.8) it is 0.42 away. Touching counts as overlap.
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
    // Each cube turned by 45 degrees reaches 0.71 along x and z, so the bounds meet at a distance
    // of 1 on both although the cubes do not. The first row has to stay first for this.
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

    // A quarter turn leaves the faces where they were but turns the box's own axes, so the normal
    // is right only if given in world directions.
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

// The shortcuts overlaps() takes for boxes must give the full separating axis
// test's answer in every case, so they are tried right at touching, where
// rounding decides, and one float step either side of it.
TEST(WorldShape, BoxesOnTheWorldAxesGiveTheFullTestsAnswerToTheLastBit) {
    eng::Random rng(5);
    int overlapping = 0, checked = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 size(rng.range(0.1f, 6.0f), rng.range(0.1f, 6.0f), rng.range(0.1f, 6.0f));
        const Vec3 at(rng.range(-300.0f, 300.0f), rng.range(-5.0f, 5.0f), rng.range(0.0f, 600.0f));
        const WorldShape a = WorldShape::box(pose(at), Vec3(0), size);
        const Vec3 otherSize(rng.range(0.1f, 2.0f), rng.range(0.1f, 2.0f), rng.range(0.1f, 2.0f));
        // b touches a along one axis, then moves a float step or none.
        const int axis = rng.range(0, 3);
        Vec3 bAt = at + Vec3(rng.range(-0.2f, 0.2f), rng.range(-0.2f, 0.2f), rng.range(-0.2f, 0.2f));
        // With a at 10, a half size of 1.5 and another box 1 wide, b goes to 10 + 1.5 + 0.5 = 12.
        // The sum itself is rounded, so the expected answer comes from the full test.
        bAt[axis] = at[axis] + a.half[axis] + otherSize[axis] * 0.5f;
        // Gives -1, 0 or 1, as the upper end is exclusive. Aiming nextafter at a far value moves
        // one float step in that direction whatever the coordinate's sign.
        const int nudge = rng.range(-1, 2);
        if (nudge != 0) bAt[axis] = std::nextafter(bAt[axis], nudge > 0 ? 1e9f : -1e9f);
        const WorldShape b = WorldShape::box(pose(bAt), Vec3(0), otherSize);
        ASSERT_TRUE(a.onWorldAxes() && b.onWorldAxes());
        const bool fast = eng::alignedBoxesOverlap(a, b);
        ASSERT_EQ(fast, eng::boxesOverlapBySeparatingAxes(a, b)) << "case " << i;
        ASSERT_EQ(fast, eng::overlaps(a, b)) << "case " << i;
        overlapping += fast;
        ++checked;
    }
    EXPECT_GT(overlapping, checked / 5);
    EXPECT_LT(overlapping, checked * 4 / 5);

    // Infinite centres take the full test and get its answer.
    WorldShape far = cube({0, 0, 0});
    far.center = Vec3(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0);
    EXPECT_EQ(eng::alignedBoxesOverlap(cube({0, 0, 0}), far), eng::boxesOverlapBySeparatingAxes(cube({0, 0, 0}), far));
    WorldShape endless = cube({0, 0, 0});
    // The axes are still unturned here; the infinite half size alone has to make onWorldAxes() say
    // no.
    endless.half.x = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(endless.onWorldAxes());
}

TEST(WorldShape, TurnedBoxesGiveTheFullTestsAnswerFromDeepInsideToJustApart) {
    eng::Random rng(8);
    const eng::Mat4 skewing = pose({0, 0, 0}, 30, {3, 1, 1}) * pose({0, 0, 0}, 45);
    int overlapping = 0, checked = 0;
    // Odd cases lie up to 5000 along z, where neighbouring floats are about 0.0005 apart, against
    // 0.000002 near 20, so rounding weighs far more there.
    for (int i = 0; i < 1500; ++i) {
        // A turned cake and a gate (turned or not, some skewed), far along the track or near it.
        const Vec3 at(rng.range(-3.0f, 3.0f), rng.range(0.0f, 2.0f), rng.range(0.0f, i % 2 ? 5000.0f : 20.0f));
        auto turned = [&](const Vec3& where) {
            return glm::translate(eng::Mat4(1), where) * glm::mat4_cast(eng::math::euler(rng.range(-30.0f, 30.0f),
                                                                                         rng.range(0.0f, 360.0f),
                                                                                         rng.range(-30.0f, 30.0f)));
        };
        const Vec3 gateSize(rng.range(0.5f, 6.0f), rng.range(0.2f, 2.0f), rng.range(0.2f, 1.0f));
        // Multiples of 5 are skewed even when 3 divides them too: 15 is skewed, 3 is aligned and 1
        // is turned.
        const eng::Mat4 gatePose = i % 5 == 0   ? glm::translate(eng::Mat4(1), at) * skewing
                                   : i % 3 == 0 ? glm::translate(eng::Mat4(1), at)
                                                : turned(at);
        const WorldShape gate = WorldShape::box(gatePose, Vec3(0), gateSize);
        const Vec3 cakeSize(rng.range(0.1f, 0.8f), rng.range(0.1f, 0.4f), rng.range(0.1f, 0.8f));
        // Walk the cake along a line through the gate; the touching spot is found by
        // halving, then tried with float steps around it as well as deep inside.
        const Vec3 dir = glm::normalize(Vec3(rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)));
        // Drawn once per case: cakes must differ by t alone, or the halving below would chase a
        // moving target.
        const eng::Mat4 spin = glm::mat4_cast(eng::math::euler(rng.range(0.0f, 360.0f), rng.range(0.0f, 360.0f), 0));
        auto cakeAt = [&](float t) {
            return WorldShape::box(glm::translate(eng::Mat4(1), at + dir * t) * spin, Vec3(0), cakeSize);
        };
        // At 0 both centres coincide, so the boxes overlap; 20 is beyond the reach of even the
        // largest skewed gate. Forty halvings bring the two down to about neighbouring float
        // values.
        float inside = 0, outside = 20;
        for (int k = 0; k < 40; ++k) {
            const float mid = (inside + outside) / 2;
            (eng::boxesOverlapBySeparatingAxes(gate, cakeAt(mid)) ? inside : outside) = mid;
        }
        for (float t : {0.0f, inside * 0.5f, inside * 0.99f, std::nextafter(inside, 0.0f), inside, outside,
                        std::nextafter(outside, 1e9f), outside * 1.01f}) {
            const WorldShape cake = cakeAt(t);
            const bool full = eng::boxesOverlapBySeparatingAxes(gate, cake);
            ASSERT_EQ(eng::overlaps(gate, cake), full) << "case " << i << " at " << t;
            // Compared with the full test in the same order rather than with full, because right
            // at touching, rounding may differ when the boxes are swapped.
            ASSERT_EQ(eng::overlaps(cake, gate), eng::boxesOverlapBySeparatingAxes(cake, gate)) << "case " << i;
            overlapping += full;
            ++checked;
        }
    }
    // Five of the eight distances lie on the inner side and three on the outer, so about 62
    // percent should overlap.
    EXPECT_GT(overlapping, checked / 3);
    EXPECT_LT(overlapping, checked * 4 / 5);
}

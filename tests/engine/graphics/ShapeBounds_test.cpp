/*
 * Tests segments against an oriented shape and against its axis-aligned world bounds, using one
 * thin wall that is moved, turned and stretched. The table compares the exact test with expected
 * hits and then requires the looser bounds to agree on each hit without a margin.
 */
#include "engine/graphics/ShapeBounds.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Read from right to left: the shape is scaled along its own axes, then turned by angles in
// degrees, then moved.
Mat4 pose(const Vec3& at, const Vec3& euler, const Vec3& scale = Vec3(1)) {
    return glm::translate(Mat4(1), at) * glm::mat4_cast(math::euler(euler)) * glm::scale(Mat4(1), scale);
}

// Leaves the kind at its default, which these tests take to be a box.
PrimitiveShape box(const Vec3& size) {
    PrimitiveShape s;
    s.size = size;
    return s;
}

// A thin wall 4 wide, 2 high, 0.2 deep at z = 5; the segments run along z from z = 0 to z = 10.
TEST(ShapeBounds, SegmentsAgainstATurnedAndScaledWall) {
    struct Row {
        const char* what;
        Mat4 wall;
        Vec3 from, to;
        float margin;
        bool hits;
    };
    const Mat4 straight = pose({0, 1, 5}, {0, 0, 0});
    const Mat4 turned = pose({0, 1, 5}, {0, 90, 0});  // now 0.2 wide along x, 4 deep along z
    const Mat4 stretched = pose({0, 1, 5}, {0, 0, 0}, {2, 1, 1});
    // The wall's top is at y = 2, so a ray at 2.5 clears it by 0.5 and a margin of 0.6 reaches it.
    // Its front face is at z = 4.9, just past the segment ending at 4.8. Doubling the width moves
    // its end from x = 2 to x = 4, which takes in x = 3.
    const Row rows[] = {
        {"straight through", straight, {0, 1, 0}, {0, 1, 10}, 0, true},
        {"above it", straight, {0, 2.5f, 0}, {0, 2.5f, 10}, 0, false},
        {"above it, within the margin", straight, {0, 2.5f, 0}, {0, 2.5f, 10}, 0.6f, true},
        {"stops short of it", straight, {0, 1, 0}, {0, 1, 4.8f}, 0, false},
        {"beside the turned wall", turned, {1, 1, 0}, {1, 1, 10}, 0, false},
        {"along the turned wall", turned, {0, 1, 0}, {0, 1, 10}, 0, true},
        {"past the plain wall's end", straight, {3, 1, 0}, {3, 1, 10}, 0, false},
        {"through the stretched wall's end", stretched, {3, 1, 0}, {3, 1, 10}, 0, true},
        {"a point inside", straight, {1, 1, 5}, {1, 1, 5}, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const PrimitiveShape wall = box({4, 2, 0.2f});
        EXPECT_EQ(segmentHitsShape(row.from, row.to, row.wall, wall, row.margin), row.hits);
        // The axis-aligned bounds hold the shape, so they never miss what the shape stops.
        if (row.hits && row.margin == 0) {
            // Rows with a margin are left out because the bounds are not widened by it.
            EXPECT_TRUE(segmentHitsBox(row.from, row.to, worldBounds(row.wall, wall)));
        }
    }
}

// A quarter turn about y swaps the half sizes 2 and 0.1: x becomes 1 ± 0.1 and z becomes 3 ± 2,
// while y stays 2 ± 1.
TEST(ShapeBounds, WorldBoundsOfATurnedBox) {
    const Bounds b = worldBounds(pose({1, 2, 3}, {0, 90, 0}), box({4, 2, 0.2f}));
    EXPECT_NEAR(b.min.x, 0.9f, 1e-4f);
    EXPECT_NEAR(b.max.x, 1.1f, 1e-4f);
    EXPECT_NEAR(b.min.z, 1.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, 5.0f, 1e-4f);
    EXPECT_NEAR(b.min.y, 1.0f, 1e-4f);
    // Merging into empty bounds must give the other bounds back, not stretch them to some starting
    // point.
    EXPECT_TRUE(Bounds::empty().merged(b).contains({1, 2, 3}));
}

}  // namespace

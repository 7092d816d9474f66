#include "engine/graphics/ShapeBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"

namespace eng {

Bounds worldBounds(const Mat4& world, const PrimitiveShape& shape) {
    const Vec3 half = shape.halfExtents();
    const Vec3 centre(world[3]);
    // Each world axis reaches as far as the three rotated and scaled half axes together.
    Vec3 reach(0);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(world[axis]) * half[axis]);
    return {centre - reach, centre + reach};
}

Bounds worldBounds(const MeshRenderer& renderer) {
    return worldBounds(renderer.transform().localToWorldMatrix(), renderer.shape);
}

namespace {

// Slab test of the segment a + t (b - a), t in [0, 1], against [lo, hi].
bool segmentHitsSlabs(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
    const Vec3 d = b - a;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d[axis];
        float t1 = (hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

bool segmentHitsBox(const Vec3& a, const Vec3& b, const Bounds& box) {
    return segmentHitsSlabs(a, b, box.min, box.max);
}

bool segmentHitsShape(const Vec3& a, const Vec3& b, const Mat4& world, const PrimitiveShape& shape, float margin) {
    // Into the shape's own axes, where the box is axis-aligned; the margin is
    // turned into each axis's own units so it stays `margin` world units.
    Vec3 half = shape.halfExtents();
    Vec3 axes[3];
    for (int axis = 0; axis < 3; ++axis) {
        axes[axis] = Vec3(world[axis]);
        const float scale = glm::length(axes[axis]);
        if (scale < 1e-9f) return false;  // a flattened object shows nothing
        axes[axis] /= scale;
        half[axis] = half[axis] * scale + margin;
    }
    const Vec3 centre(world[3]);
    auto local = [&](const Vec3& p) {
        const Vec3 q = p - centre;
        return Vec3(glm::dot(q, axes[0]), glm::dot(q, axes[1]), glm::dot(q, axes[2]));
    };
    return segmentHitsSlabs(local(a), local(b), -half, half);
}

}  // namespace eng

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

ShapeFrame::ShapeFrame(const Mat4& world, const PrimitiveShape& shape) : centre(world[3]), half(shape.halfExtents()) {
    for (int axis = 0; axis < 3; ++axis) {
        axes[axis] = Vec3(world[axis]);
        const float scale = glm::length(axes[axis]);
        if (scale < 1e-9f) {
            flat = true;
            continue;
        }
        axes[axis] /= scale;
        half[axis] *= scale;
    }
}

Vec3 ShapeFrame::toLocal(const Vec3& p) const {
    const Vec3 q = p - centre;
    return Vec3(glm::dot(q, axes[0]), glm::dot(q, axes[1]), glm::dot(q, axes[2]));
}

bool ShapeFrame::segmentHits(const Vec3& localA, const Vec3& localB, float margin) const {
    if (flat) return false;
    // The margin is added in world units, so it is the same on every axis whatever the scale.
    const Vec3 grown = half + Vec3(margin);
    return segmentHitsSlabs(localA, localB, -grown, grown);
}

bool segmentHitsShape(const Vec3& a, const Vec3& b, const Mat4& world, const PrimitiveShape& shape, float margin) {
    const ShapeFrame frame(world, shape);
    return !frame.flat && frame.segmentHits(frame.toLocal(a), frame.toLocal(b), margin);
}

}  // namespace eng

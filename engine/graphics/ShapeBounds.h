#pragma once
// Where a mesh renderer's shape stands in the world, as an oriented box (the
// shape's own box under its object's matrix) or an axis-aligned one, and
// whether a straight segment passes through it. Cameras use it to find what
// stands between them and what they frame; round shapes count as their box.
#include "engine/graphics/Primitive.h"
#include "engine/math/Math.h"

namespace eng {

class MeshRenderer;

struct WorldBox {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    WorldBox grown(float margin) const { return {min - Vec3(margin), max + Vec3(margin)}; }
    bool contains(const Vec3& p) const;
    bool overlaps(const WorldBox& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    // The smallest box holding both; an empty box (min > max) takes the other.
    WorldBox merged(const WorldBox& other) const;
    static WorldBox empty();
    bool isEmpty() const { return min.x > max.x; }
};

// The axis-aligned box around `shape` drawn with the object-to-world matrix `world`.
WorldBox worldBounds(const Mat4& world, const PrimitiveShape& shape);
WorldBox worldBounds(const MeshRenderer& renderer);

// True when the segment a-b passes through the box (touching counts).
bool segmentHitsBox(const Vec3& a, const Vec3& b, const WorldBox& box);
// The same against the shape's own box under `world`, grown by `margin` world
// units on every side (the matrix may rotate and scale the box).
bool segmentHitsShape(const Vec3& a, const Vec3& b, const Mat4& world, const PrimitiveShape& shape,
                      float margin = 0);

}  // namespace eng

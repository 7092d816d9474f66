#pragma once
// Where a mesh renderer's shape stands in the world, as an oriented box (the
// shape's own box under its object's matrix) or an axis-aligned one, and
// whether a straight segment passes through it. Cameras use it to find what
// stands between them and what they frame; round shapes count as their box.
#include "engine/graphics/Primitive.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace eng {

class MeshRenderer;

// The axis-aligned box around `shape` drawn with the object-to-world matrix `world`.
Bounds worldBounds(const Mat4& world, const PrimitiveShape& shape);
Bounds worldBounds(const MeshRenderer& renderer);

// True when the segment a-b passes through the box (touching counts).
bool segmentHitsBox(const Vec3& a, const Vec3& b, const Bounds& box);
// The same against the shape's own box under `world`, grown by `margin` world
// units on every side (the matrix may rotate and scale the box).
bool segmentHitsShape(const Vec3& a, const Vec3& b, const Mat4& world, const PrimitiveShape& shape,
                      float margin = 0);

// A shape's own frame under `world`, worked out once for many segment tests: points
// go into it with toLocal, where the box is axis-aligned.
struct ShapeFrame {
    ShapeFrame(const Mat4& world, const PrimitiveShape& shape);
    bool flat = false;  // a flattened object shows nothing: it is hit by no segment
    Vec3 centre{0}, axes[3], half{0};  // half: the box's half size in world units
    Vec3 toLocal(const Vec3& p) const;
    // segmentHitsShape for points already in the frame.
    bool segmentHits(const Vec3& localA, const Vec3& localB, float margin = 0) const;
};

}  // namespace eng

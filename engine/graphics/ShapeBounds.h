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

}  // namespace eng

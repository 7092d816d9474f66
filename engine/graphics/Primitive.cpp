/*
 * Describes a procedural shape to the reflector and derives its usable sizes and bounds.
 * halfExtents works on the sanitized copy, so negative or zero sizes still give a box with volume,
 * apart from the plane's zero height.
 */
#include "engine/graphics/Primitive.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kMinimumSize = 1e-4f;
float atLeast(float v) { return std::max(v, kMinimumSize); }
}  // namespace

void PrimitiveShape::reflect(Reflector& r) {
    r.field("Shape", kind);
    r.field("Size", size);
    r.field("Radius", radius, {0, 1000});
    r.field("Height", height, {0, 1000});
    r.field("TubeRadius", tubeRadius, {0, 1000});
}

PrimitiveShape PrimitiveShape::sanitized() const {
    PrimitiveShape s = *this;
    s.size = {atLeast(size.x), atLeast(size.y), atLeast(size.z)};
    s.radius = atLeast(radius);
    s.height = atLeast(height);
    s.tubeRadius = atLeast(tubeRadius);
    return s;
}

Vec3 PrimitiveShape::halfExtents() const {
    const PrimitiveShape s = sanitized();
    switch (s.kind) {
        case PrimitiveKind::Box: return s.size * 0.5f;
        case PrimitiveKind::Plane: return {s.size.x * 0.5f, 0, s.size.z * 0.5f};
        case PrimitiveKind::Sphere: return Vec3(s.radius);
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Cone: return {s.radius, s.height * 0.5f, s.radius};
        // A capsule is never shorter than its two caps: height 0.6 with radius 0.5 gives a half
        // height of 0.5, not 0.3.
        case PrimitiveKind::Capsule: return {s.radius, std::max(s.height * 0.5f, s.radius), s.radius};
        case PrimitiveKind::Torus: {
            const float outer = s.radius + s.tubeRadius;
            return {outer, s.tubeRadius, outer};
        }
    }
    return s.size * 0.5f;
}

}  // namespace eng

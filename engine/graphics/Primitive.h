#pragma once
// The procedural shapes a mesh renderer can show, with their designer sizes.
// Every shape is centred on its object's origin; round shapes stand along +Y
// and the plane faces +Y.
#include <cstdint>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

namespace eng {

enum class PrimitiveKind { Box, Cylinder, Cone, Sphere, Torus, Capsule, Plane };
SL_ENUM_NAMES(PrimitiveKind, "Box", "Cylinder", "Cone", "Sphere", "Torus", "Capsule", "Plane")

struct PrimitiveShape {
    PrimitiveKind kind = PrimitiveKind::Box;
    Vec3 size{1, 1, 1};       // Box: full extents; Plane: x and z (y unused); world units
    float radius = 0.5f;      // Sphere, Cylinder, Cone (base), Capsule; Torus: centre to tube centre
    float height = 1.0f;      // Cylinder, Cone, Capsule (caps included)
    float tubeRadius = 0.2f;  // Torus only

    void reflect(Reflector& r);

    // Half extents of the shape's axis-aligned box in its own space.
    Vec3 halfExtents() const;
    // Sizes with negatives and zeros lifted to a small minimum, so a mesh can always be built.
    PrimitiveShape sanitized() const;

    friend bool operator==(const PrimitiveShape&, const PrimitiveShape&) = default;
};

}  // namespace eng

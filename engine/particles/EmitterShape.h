#pragma once
// Where a particle is born and which way it first moves, in the emitter's
// local space (+Z is the emitter's forward).
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"

namespace eng {

// Point: at the origin, along +Z. Sphere / Hemisphere: inside the radius,
// moving outward (the hemisphere is the +Z half). Cone: on a disc of the
// radius, spreading up to `angle` from +Z towards the rim. Box: inside
// `boxSize` around the origin, along +Z.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
SL_ENUM_NAMES(ParticleShape, "Point", "Sphere", "Hemisphere", "Cone", "Box")

struct EmitterShape {
    ParticleShape type = ParticleShape::Cone;
    float radius = 1;      // = 1, sphere, hemisphere and cone base radius
    float angle = 25;      // = 25 degrees, cone spread (0..89)
    Vec3 boxSize{1, 1, 1};  // = 1 each, box edge lengths

    struct Sample {
        Vec3 position;
        Vec3 direction;  // unit length
    };
    Sample sample(Random& random) const;

    void reflect(Reflector& r);
};

}  // namespace eng

/*
 * Draws a random birth position and unit direction for the chosen shape, in local space; the
 * caller applies speed and any world transform.
 */
#include "engine/particles/EmitterShape.h"

#include <algorithm>
#include <cmath>

namespace eng {

EmitterShape::Sample EmitterShape::sample(Random& random) const {
    const Vec3 forward(0, 0, 1);
    switch (type) {
        case ParticleShape::Point: return {Vec3(0), forward};
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            Vec3 p = random.insideUnitSphere();
            const float len = glm::length(p);
            Vec3 dir = len > 1e-6f ? p / len : random.onUnitSphere();
            // Mirrors the lower half up instead of redrawing; position and direction flip
            // together, so motion stays outward.
            if (type == ParticleShape::Hemisphere && dir.z < 0) {
                p.z = -p.z;
                dir.z = -dir.z;
            }
            return {p * radius, dir};
        }
        case ParticleShape::Cone: {
            const Vec2 u = random.insideUnitCircle();
            const float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * kDeg2Rad);
            // One disc point sets both place and slant: the centre goes straight ahead, while the
            // rim at 45 degrees leans one unit out per unit forward.
            return {Vec3(u * radius, 0), glm::normalize(Vec3(u * spread, 1))};
        }
        case ParticleShape::Box: {
            const Vec3 half = boxSize * 0.5f;
            return {Vec3(random.range(-half.x, half.x), random.range(-half.y, half.y), random.range(-half.z, half.z)),
                    forward};
        }
    }
    return {Vec3(0), forward};
}

void EmitterShape::reflect(Reflector& r) {
    r.field("type", type);
    r.field("radius", radius, {0, 1000});
    r.field("angle", angle, {0, 89});
    r.field("boxSize", boxSize);
}

}  // namespace eng

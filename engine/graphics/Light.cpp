/*
 * Gives the light's world direction from its object's forward axis, normalized on each call, and
 * exposes its fields for reflection.
 */
#include "engine/graphics/Light.h"

#include "engine/core/Transform.h"

namespace eng {

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::reflect(Reflector& r) {
    r.field("Color", color);
    r.field("Intensity", intensity, {0, 8});
}

}  // namespace eng

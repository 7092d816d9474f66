/*
 * Reflects the base collider's fields first, then the sphere's own radius.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

void SphereCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("radius", radius, FieldRange::above(0, 1e6f));
}

}  // namespace eng

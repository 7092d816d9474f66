/*
 * Lists the shared collider fields, then size, bounded above zero.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("size", size, FieldRange::above(0));
}

}  // namespace eng

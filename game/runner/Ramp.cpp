/*
 * Hands a ramp's five references to a reflector under string literals, so renaming a member here
 * leaves its key as it was.
 */
#include "game/runner/Ramp.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"

namespace game {

void Ramp::reflect(eng::Reflector& r) {
    r.field("rampMaterial", rampMaterial);
    r.field("rampCollider", rampCollider);
    r.field("customer", customer);
    r.field("DeliveryCakePos", DeliveryCakePos);
    r.field("anim", anim);
}

}  // namespace game

/*
 * Deactivates its object, without destroying it, when a collider tagged "Player" enters and
 * canDestroy is set.
 */
#include "game/props/ButtonTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void ButtonTrigger::onTriggerEnter(eng::Collider& other) {
    if (other.compareTag("Player") && canDestroy) gameObject().setActive(false);
}

void ButtonTrigger::reflect(eng::Reflector& r) { r.field("canDestroy", canDestroy); }

}  // namespace game

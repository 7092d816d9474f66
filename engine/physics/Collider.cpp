/*
 * Ties a collider's life cycle to its world's Physics system. awake stores the system in link_ and
 * registers; until then, and after onDestroy, the other hooks do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCache.h"

namespace eng {

WorldShape Collider::worldShape() const { return WorldShape::of(worldMatrixOf(transform()), localShape()); }

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so the nearest body wins; a disabled one is passed over
    // for one higher up.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* body : t->gameObject().getComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::reflect(Reflector& r) {
    r.field("isTrigger", isTrigger);
    r.field("center", center);
}

void Collider::awake() {
    link_.physics = &world().requireSystem<Physics>();
    link_.physics->addCollider(*this);
}

void Collider::onEnable() {
    if (link_.physics) link_.physics->colliderOn(*this);
}

void Collider::onDisable() {
    if (link_.physics) link_.physics->colliderOff(*this);
}

void Collider::onDestroy() {
    if (link_.physics) link_.physics->removeCollider(*this);
    link_.physics = nullptr;
}

}  // namespace eng

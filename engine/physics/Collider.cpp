#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// The transform's matrix built level by level from rotation, scale and position:
// the same result as Transform::localToWorldMatrix without its matrix products
// at each level, which matters when every moving collider is read every step.
Mat4 worldMatrix(const Transform& t) {
    Mat4 m = glm::mat4_cast(t.localRotation());
    const Vec3& s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t.localPosition(), 1);
    return t.parent() ? worldMatrix(*t.parent()) * m : m;
}

}  // namespace

WorldShape Collider::worldShape() const { return shapeIn(worldMatrix(transform())); }

Rigidbody* Collider::attachedRigidbody() const {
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

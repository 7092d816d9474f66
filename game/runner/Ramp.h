#pragma once
// One delivery ramp of the customer ending: its surface, its trigger volume, the
// customer standing at it, where a delivered cake rests, and the customer's animator.
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace eng {
class Animator;
class BoxCollider;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace game {

struct Ramp {
    eng::Ref<eng::MeshRenderer> rampMaterial;  // the ramp's visible surface
    eng::Ref<eng::BoxCollider> rampCollider;   // the ramp's trigger volume
    eng::Ref<eng::GameObject> customer;        // the customer figure at the ramp
    eng::Ref<eng::Transform> DeliveryCakePos;  // where a delivered cake comes to rest
    eng::Ref<eng::Animator> anim;              // the customer's animator

    void reflect(eng::Reflector& r);
};

}  // namespace game

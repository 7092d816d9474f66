#pragma once
// A box-shaped collision volume: `size` in the object's space, scaled and
// turned with the object.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() : ComponentOf(WorldShape::Kind::Box) {}

    Vec3 size{1};  // = (1, 1, 1); edge lengths in the object's space, metres

    void reflect(Reflector& r) override;
    LocalShape localShape() const override { return {center, size, 0, WorldShape::Kind::Box}; }
};

}  // namespace eng

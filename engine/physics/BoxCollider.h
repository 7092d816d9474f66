#pragma once
// A box-shaped collision volume: `size` in the object's space, scaled and
// turned with the object.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    Vec3 size{1};  // = (1, 1, 1); edge lengths in the object's space, metres

    void reflect(Reflector& r) override;

protected:
    WorldShape shapeIn(const Mat4& localToWorld) const override {
        return WorldShape::box(localToWorld, center, size);
    }
};

}  // namespace eng

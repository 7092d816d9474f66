#pragma once
// A ball-shaped collision volume. Under a non-uniform scale it stays a ball,
// scaled by the object's largest axis scale.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    float radius = 0.5f;  // = 0.5; metres in the object's space

    void reflect(Reflector& r) override;

protected:
    WorldShape shapeIn(const Mat4& localToWorld) const override {
        return WorldShape::sphere(localToWorld, center, radius);
    }
};

}  // namespace eng

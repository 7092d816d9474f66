#pragma once
// A ball-shaped collision volume. Under a non-uniform scale it stays a ball,
// scaled by the object's largest axis scale.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    SphereCollider() : ComponentOf(WorldShape::Kind::Sphere) {}

    float radius = 0.5f;  // = 0.5; metres in the object's space

    void reflect(Reflector& r) override;
    LocalShape localShape() const override { return {center, Vec3(0), radius, WorldShape::Kind::Sphere}; }
};

}  // namespace eng

#pragma once
// Extension of a virtual camera on the same object: shifts the finished
// camera by `offset` in the camera's own axes (x right, y up, z forward),
// after it has been placed and aimed, without turning it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class CameraOffset : public ComponentOf<CameraOffset> {
public:
    Vec3 offset{0};  // world units along the camera's axes

    void reflect(Reflector& r) override { r.field("Offset", offset); }
};

}  // namespace eng

#pragma once
// Where a camera stands and what its lens is, as the camera brain moves it.
#include "engine/math/Math.h"

namespace eng {

struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;

    // Position and lens lerped, rotation slerped; t is clamped to 0..1.
    static CameraState blend(const CameraState& from, const CameraState& to, float t);
};

}  // namespace eng

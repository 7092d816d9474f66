/*
 * Mixes two camera states by one clamped weight, so 0 gives the first, 1 the second, and a weight
 * beyond them cannot overshoot.
 */
#include "engine/graphics/CameraState.h"

namespace eng {

CameraState CameraState::blend(const CameraState& a, const CameraState& b, float t) {
    t = math::clamp01(t);
    CameraState out;
    out.position = math::lerp(a.position, b.position, t);
    out.rotation = math::slerp(a.rotation, b.rotation, t);
    out.fieldOfView = math::lerp(a.fieldOfView, b.fieldOfView, t);
    out.nearClip = math::lerp(a.nearClip, b.nearClip, t);
    out.farClip = math::lerp(a.farClip, b.farClip, t);
    return out;
}

}  // namespace eng

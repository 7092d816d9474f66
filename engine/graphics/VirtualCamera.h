#pragma once
// A camera placement the camera brain can hand to the main camera. Among the
// active virtual cameras the highest priority is live; on a tie the one
// enabled most recently. Each frame, after every late update, a camera with a
// follow target moves its own object to the target plus `followOffset`
// (world axes, damped per axis), one with a look-at target turns its object
// towards it, and a CameraOffset on the same object shifts the result.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/graphics/CameraState.h"

namespace eng {

class VirtualCamera : public ComponentOf<VirtualCamera> {
public:
    int priority = 10;
    Ref<Transform> follow;        // none: the object stays where game code puts it
    Ref<Transform> lookAt;        // none: the object keeps its own rotation
    Vec3 followOffset{0, 3, -6};  // from the follow target, world axes
    Vec3 followDamping{0, 0, 0};  // seconds to close 99% of the gap on x, y, z; 0 follows rigidly
    float aimDamping = 0;         // seconds to turn 99% of the way to the look-at target; 0 aims at once
    float fieldOfView = 60;       // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;

    // The placement computed at the last camera update.
    const CameraState& state() const { return state_; }
    // Higher when enabled later; breaks ties between equal priorities.
    std::uint64_t activationOrder() const { return activation_; }

    // Moves the object and computes the state; `deltaTime` is scaled frame time.
    // The first update after the camera is enabled snaps without damping.
    void updateCamera(float deltaTime);

    void onEnable() override;
    void reflect(Reflector& r) override;

private:
    CameraState state_;
    std::uint64_t activation_ = 0;
    bool snapNext_ = true;
};

}  // namespace eng

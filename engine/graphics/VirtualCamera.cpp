/*
 * Moves a virtual camera's object towards its targets, then copies the result into the state. The
 * order matters: the object is placed first, aimed from its new position second, and the offset is
 * added last, to the state alone.
 */
#include "engine/graphics/VirtualCamera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/CameraOffset.h"

namespace eng {

namespace {
// Shared by the virtual cameras of every world; it starts at 1, so 0 marks one never enabled.
std::uint64_t nextActivation = 1;

// Share of the remaining gap to close this frame, so that `damping` seconds
// leave 1% of it.
float dampFactor(float damping, float deltaTime, bool snap) {
    // Tested before the frame time, so a snap still lands when deltaTime is 0.
    if (snap || damping <= 0) return 1;
    if (deltaTime <= 0) return 0;
    constexpr float kLogResidual = 4.605170186f;  // -ln(0.01)
    // The exponential makes the result independent of how time is cut into frames. With damping 2,
    // one second closes 90% of the gap, and the next second 90% of the rest, leaving 1%.
    return 1 - std::exp(-kLogResidual * deltaTime / damping);
}
}  // namespace

void VirtualCamera::onEnable() {
    activation_ = nextActivation++;
    snapNext_ = true;
    cameraBrain(world());  // a scene with virtual cameras needs the brain that runs them
}

void VirtualCamera::updateCamera(float dt) {
    Transform& t = transform();
    const bool snap = snapNext_;
    // Used up by this update even if there is no target yet.
    snapNext_ = false;

    if (Transform* target = follow.get()) {
        const Vec3 desired = target->position() + followOffset;
        const Vec3 current = t.position();
        const Vec3 step(dampFactor(followDamping.x, dt, snap), dampFactor(followDamping.y, dt, snap),
                        dampFactor(followDamping.z, dt, snap));
        t.setPosition(current + (desired - current) * step);
    }
    if (Transform* target = lookAt.get()) {
        const Vec3 toTarget = target->position() - t.position();
        // A target at the camera's own position gives no direction, so the rotation is kept.
        if (glm::dot(toTarget, toTarget) > 1e-12f) {
            const Quat desired = math::lookRotation(toTarget);
            t.setRotation(math::slerp(t.rotation(), desired, dampFactor(aimDamping, dt, snap)));
        }
    }

    // The offset is turned by this rotation, so it runs along the camera's own axes. The object
    // itself is not shifted, which keeps the offset from adding up frame after frame.
    state_.rotation = t.rotation();
    state_.position = t.position();
    if (auto* extension = getComponent<CameraOffset>(); extension && extension->enabled())
        state_.position += state_.rotation * extension->offset;
    state_.fieldOfView = fieldOfView;
    state_.nearClip = nearClip;
    state_.farClip = farClip;
}

void VirtualCamera::reflect(Reflector& r) {
    r.field("Priority", priority);
    r.field("Follow", follow);
    r.field("LookAt", lookAt);
    r.field("FollowOffset", followOffset);
    r.field("Damping", followDamping);
    r.field("AimDamping", aimDamping, {0, 60});
    r.field("FieldOfView", fieldOfView, {1, 179});
    r.field("NearClip", nearClip, {0.001f, 100000});
    r.field("FarClip", farClip, {0.01f, 100000});
}

}  // namespace eng

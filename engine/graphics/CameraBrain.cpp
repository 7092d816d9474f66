/*
 * Picks the live virtual camera each frame, works out the frame's camera state and copies it to
 * the main camera. All virtual cameras are updated before the pick, and the finished state is kept
 * in output_, from which the next change of camera starts its blend.
 */
#include "engine/graphics/CameraBrain.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/VirtualCamera.h"

namespace eng {

namespace {
// Smoothstep: flat at both ends, so a blend starts and stops without a jerk; 0.25 gives 0.15625.
float easeInOut(float t) {
    t = math::clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

// Equal priorities go to the larger activation order, the camera enabled last.
VirtualCamera* CameraBrain::pickLive(const World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* cam : world.findObjectsOfType<VirtualCamera>()) {
        if (!best || cam->priority > best->priority ||
            (cam->priority == best->priority && cam->activationOrder() > best->activationOrder()))
            best = cam;
    }
    return best;
}

void CameraBrain::afterLateUpdate(World& world) {
    const float dt = world.time().deltaTime;
    // Every active camera keeps its placement current, so a blend can start from
    // or towards one that was not live.
    for (VirtualCamera* cam : world.findObjectsOfType<VirtualCamera>()) cam->updateCamera(dt);

    VirtualCamera* live = pickLive(world);
    if (live != live_.get()) {
        if (live && hasOutput_ && blendSeconds > 0) {
            // A blend interrupted by another change starts from where the main camera is now.
            blendFrom_ = blending_ ? nullptr : live_;
            // Needed even when blendFrom_ is set: if the outgoing camera is switched off before
            // its state is read again, the blend still has a start.
            blendFromState_ = output_;
            blendTime_ = 0;
            blending_ = true;
        } else {
            blending_ = false;
        }
        live_ = live;
    }
    if (!live) {
        blending_ = false;
        return;
    }

    // The target is read afresh each frame, so a blend follows a live camera that moves.
    CameraState out = live->state();
    if (blending_) {
        // While the outgoing camera stays active its movement goes into the blend; once it is
        // inactive, its last state stays as the start.
        if (VirtualCamera* from = blendFrom_.get(); from && from->isActiveAndEnabled())
            blendFromState_ = from->state();
        blendTime_ += dt;
        const float t = blendTime_ / blendSeconds;
        out = CameraState::blend(blendFromState_, out, easeInOut(t));
        // At t = 1 the eased weight is already 1, so this frame shows the live camera exactly and
        // the next one skips the blend.
        if (t >= 1) blending_ = false;
    }
    output_ = out;
    hasOutput_ = true;

    if (Camera* main = Camera::main(world)) {
        main->transform().setPositionAndRotation(out.position, out.rotation);
        main->fieldOfView = out.fieldOfView;
        main->nearClip = out.nearClip;
        main->farClip = out.farClip;
    }
}

// Without an output to start from, the next live camera is cut to instead of blended from the old
// scene's view.
void CameraBrain::onSceneLoaded(World&) {
    live_ = nullptr;
    blendFrom_ = nullptr;
    hasOutput_ = false;
    blending_ = false;
}

CameraBrain& cameraBrain(World& world) { return world.requireSystem<CameraBrain>(); }

}  // namespace eng

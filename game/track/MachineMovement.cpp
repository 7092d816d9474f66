#include "game/track/MachineMovement.h"

#include <algorithm>

#include "engine/core/World.h"

namespace game {

void MachineMovement::start() {
    if (eng::Transform* part = Handle.get()) {
        initPos = part->localPosition();
        initRot = part->localRotation();
    }
    flag = true;
}

void MachineMovement::update() {
    // A machine that presses only when a cake passes has nothing to do per frame:
    // the base update takes it off the frame's list, so a long track of idle
    // machines costs nothing. playOnUpdate is designer data, set before the first frame.
    if (!playOnUpdate) return eng::Component::update();
    StartMoving();
}

void MachineMovement::StartMoving() {
    if (running()) return;
    run_ = startRoutine(Move(canRotate));
}

eng::Routine MachineMovement::Move(bool rotate) {
    flag = false;
    runRotates_ = rotate;
    t = 0;
    while (t < kRunEnd) {
        t += time().deltaTime * kRunSpeed;
        applyPose(rotate);
        co_await eng::nextFrame();
    }
    flag = true;
}

void MachineMovement::applyPose(bool rotate) {
    eng::Transform* part = Handle.get();
    if (!part) return;
    const float blend = std::clamp(behavior.evaluate(t), 0.0f, 1.0f);
    part->setLocalPosition(initPos + (DownPos - initPos) * blend);
    if (rotate) part->setLocalRotation(eng::math::lerp(initRot, rotation, blend));
}

void MachineMovement::onEnable() {
    // Deactivating the machine ends its press half way; it comes back at rest and
    // idle instead of staying "running" for good.
    if (flag || run_.running()) return;
    flag = true;
    t = 0;
    if (eng::Transform* part = Handle.get()) {
        part->setLocalPosition(initPos);
        if (runRotates_) part->setLocalRotation(initRot);
    }
}

void MachineMovement::reflect(eng::Reflector& r) {
    r.field("Handle", Handle);
    r.field("DownPos", DownPos);
    r.field("particlePosition", particlePosition);
    r.field("rotation", rotation);
    r.field("behavior", behavior);
    r.field("playOnUpdate", playOnUpdate);
    r.field("canRotate", canRotate);
    r.field("initPos", initPos);
    r.field("initRot", initRot);
    r.field("flag", flag);
    r.field("t", t);
    r.field("check", check);
}

}  // namespace game

#include "game/camera/FollowItem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/cakes/CupReference.h"
#include "game/runner/RunHub.h"
#include "game/runner/PlayerMovement.h"

namespace game {

void FollowItem::start() {
    RunHub* gm = RunHub::Instance();
    if (PlayerMovement* runner = gm ? gm->Player.get() : nullptr) {
        if (!manager) manager = runner->CakeRef;
        width = runner->RampWidth;
    }
    const eng::Vec3 at = transform().position();
    desirePos = {0, at.y, at.z};
}

void FollowItem::LerpMethod() {
    eng::Transform* followed = ObjtoFollow.get();
    if (!followed) return;
    const eng::Vec3 target = followed->position();
    desirePos.x = std::clamp(target.x, -width, width);
    desirePos.z = target.z + Diff;

    eng::Transform& own = transform();
    eng::Vec3 at = own.position();
    at.z = desirePos.z;
    own.setPosition(at);
    const float dt = time().deltaTime;
    // Only the sideways position is smoothed, as in the stack's follow step: the
    // shared velocity starts at (1, 1, 1) and would otherwise nudge the height and
    // the depth off their targets.
    float x = eng::math::smoothDamp(at, desirePos, velocity, dt * kSmoothFrames, dt).x;
    // The same sideways bound as between two cakes of the stack.
    if (const CupReference* stack = manager.get(); stack && stack->maxDistance > 0)
        x = std::clamp(x, target.x - stack->maxDistance, target.x + stack->maxDistance);
    own.setPosition({std::clamp(x, -width, width), desirePos.y, desirePos.z});
}

void FollowItem::reflect(eng::Reflector& r) {
    r.field("manager", manager);
    r.field("ObjtoFollow", ObjtoFollow);
    r.field("Diff", Diff);
    r.field("velocity", velocity);
}

}  // namespace game

/*
 * Copies the target's position plus an offset onto its own transform, with x pulled toward zero.
 * Both placements finish in place, which stamps the current frame. The late update compares that
 * stamp, so FollowWhenIdle adds nothing in a frame already placed.
 */
#include "game/cakes/CakeFollow.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void CakeFollow::follow() {
    if (Auto) return;
    QuickFollow();
}

void CakeFollow::QuickFollow() {
    eng::Transform* target = Target.get();
    if (!target) return;
    const eng::Vec3 p = target->position() + offset;
    place(framedX(p.x, 0.5f), p);
}

void CakeFollow::AutoFollow() {
    eng::Transform* target = Target.get();
    if (!target) return;
    const eng::Vec3 p = target->position() + offset;
    place(framedX(p.x, ExcludeX ? 0.2f : 0.5f), p);
}

float CakeFollow::framedX(float x, float share) const {
    if (DampedWidth <= 0) return x * share;
    // Past the band the remainder is added unscaled, so x has no jump at the edge: with width 4
    // and share 0.5, x = 6 gives 4 * 0.5 + 2 = 4.
    const float inside = std::clamp(x, -DampedWidth, DampedWidth);
    return inside * share + (x - inside);
}

void CakeFollow::place(float x, const eng::Vec3& p) {
    desirPos = {x, p.y, p.z};
    transform().setPosition(desirPos);
    placedFrame_ = static_cast<long long>(time().frameCount);
}

void CakeFollow::lateUpdate() {
    if (Auto)
        AutoFollow();
    else if (FollowWhenIdle && placedFrame_ != static_cast<long long>(time().frameCount))
        QuickFollow();
}

void CakeFollow::reflect(eng::Reflector& r) {
    r.field("Target", Target);
    r.field("offset", offset);
    r.field("desirPos", desirPos);
    r.field("Auto", Auto);
    r.field("ExcludeX", ExcludeX);
    r.field("CurrentVelocity", CurrentVelocity);
    r.field("FollowWhenIdle", FollowWhenIdle);
    r.field("DampedWidth", DampedWidth, {0, 20});
}

}  // namespace game

#include "game/cakes/CakeFollow.h"

namespace game {

void CakeFollow::follow() {
    if (Auto) return;
    QuickFollow();
}

void CakeFollow::QuickFollow() {
    eng::Transform* target = Target.get();
    if (!target) return;
    const eng::Vec3 p = target->position() + offset;
    desirPos = {p.x * 0.5f, p.y, p.z};
    transform().setPosition(desirPos);
}

void CakeFollow::AutoFollow() {
    eng::Transform* target = Target.get();
    if (!target) return;
    const eng::Vec3 p = target->position() + offset;
    desirPos = {ExcludeX ? p.x / 5 : p.x * 0.5f, p.y, p.z};
    transform().setPosition(desirPos);
}

void CakeFollow::lateUpdate() {
    if (Auto) AutoFollow();
}

void CakeFollow::reflect(eng::Reflector& r) {
    r.field("Target", Target);
    r.field("offset", offset);
    r.field("desirPos", desirPos);
    r.field("Auto", Auto);
    r.field("ExcludeX", ExcludeX);
    r.field("CurrentVelocity", CurrentVelocity);
}

}  // namespace game

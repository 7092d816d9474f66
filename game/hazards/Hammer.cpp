/*
 * Shows and hides two effect objects in answer to animation events. awake binds the events;
 * ShineAndCrack starts the hit coroutine, which puts the flash out by itself, while the crack
 * stays on for ResetCrack.
 */
#include "game/hazards/Hammer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
// An unset object is skipped, so either effect can be left out.
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void Hammer::awake() {
    auto* animator = getComponent<eng::Animator>();
    // Without an Animator here no event is bound.
    if (!animator) return;
    animator->onEvent("ShineAndCrack", *this, [this](const eng::AnimationEvent&) { ShineAndCrack(); });
    animator->onEvent("ResetCrack", *this, [this](const eng::AnimationEvent&) { ResetCrack(); });
}

void Hammer::ShineAndCrack() { startRoutine(hit()); }

void Hammer::ResetCrack() {
    setActive(shine, false);
    setActive(crack, false);
}

eng::Routine Hammer::hit() {
    setActive(shine, true);
    setActive(crack, true);
    co_await eng::seconds(kShineSeconds);
    setActive(shine, false);
    co_await eng::nextFrame();
}

void Hammer::reflect(eng::Reflector& r) {
    r.field("shine", shine);
    r.field("crack", crack);
}

}  // namespace game

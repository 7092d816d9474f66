/*
 * Fetches the object's own animator at start and plays the state picked by animNo, "B3" for 3;
 * without an animator nothing plays.
 */
#include "game/presentation/PlayAnimation.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void PlayAnimation::reflect(eng::Reflector& r) { r.field("animNo", animNo); }

void PlayAnimation::start() {
    anim = gameObject().getComponent<eng::Animator>();
    Animate();
}

void PlayAnimation::Animate() {
    if (eng::Animator* a = anim.get()) a->play("B" + std::to_string(animNo));
}

}  // namespace game

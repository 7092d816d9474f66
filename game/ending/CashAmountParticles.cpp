/*
 * Runs one coroutine from start that moves and scales the object each frame, then switches it off.
 */
#include "game/ending/CashAmountParticles.h"

#include "engine/core/World.h"

namespace game {

void CashAmountParticles::reflect(eng::Reflector& r) {
    r.field("liveDuration", liveDuration);
    r.field("Movebehariour", Movebehariour);
    r.field("Sizebehariour", Sizebehariour);
    r.field("startpos", startpos);
    r.field("endpos", endpos);
    r.field("startsize", startsize);
    r.field("endsize", endsize);
}

void CashAmountParticles::start() { startRoutine(Animate()); }

eng::Routine CashAmountParticles::Animate() {
    eng::Transform& self = transform();
    float t = 0;
    // One frame after t reaches 1 the object goes away, so the end pose shows for a frame.
    while (t < 1) {
        // Progress is a fraction of the lifetime: with 5 s, a frame of 0.02 s adds 0.004. A
        // lifetime of 0 or less adds 1, which avoids the division and ends the loop after one
        // pass.
        t += liveDuration > 0 ? time().deltaTime / liveDuration : 1;
        self.setPosition(eng::math::lerp(startpos, endpos, eng::math::clamp01(Movebehariour.evaluate(t))));
        self.setLocalScale(eng::math::lerp(startsize, endsize, eng::math::clamp01(Sizebehariour.evaluate(t))));
        co_await eng::nextFrame();
    }
    gameObject().setActive(false);
}

}  // namespace game

/*
 * Alternates three flame jets in two phases from an endless coroutine. The loop begun by start
 * also records its phase and the time that phase began; loops added by StartFlaming switch the
 * same jets but leave that record alone.
 */
#include "game/hazards/FlameThrower.h"

#include "engine/core/Time.h"
#include "game/hazards/Flames.h"

namespace game {

void FlameThrower::start() { startRoutine(ThrowFlame(true)); }

void FlameThrower::StartFlaming() { startRoutine(ThrowFlame(false)); }

eng::Routine FlameThrower::ThrowFlame(bool reportsPhase) {
    // A jet that is missing is skipped; the others keep their rhythm.
    auto set = [](const eng::Ref<Flames>& jet, bool lit) {
        if (Flames* f = jet.get()) lit ? f->Play() : f->Stop();
    };
    for (;;) {
        for (bool phaseA : {true, false}) {
            set(middleFlame, !phaseA);
            set(leftFlame, phaseA);
            set(rightFlame, phaseA);
            // Only the loop from start writes these fields; a loop begun later would overwrite
            // them with its own timing.
            if (reportsPhase) {
                phaseStartedAt_ = time().time;
                inPhaseA_ = phaseA;
            }
            co_await eng::seconds(TimeBtwFlames);
        }
    }
}

void FlameThrower::reflect(eng::Reflector& r) {
    r.field("TimeBtwFlames", TimeBtwFlames, {0, 60});
    r.field("leftFlame", leftFlame);
    r.field("middleFlame", middleFlame);
    r.field("rightFlame", rightFlame);
}

}  // namespace game

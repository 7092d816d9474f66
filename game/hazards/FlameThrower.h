#pragma once
// A three-jet machine that alternates for the life of its object:
//   phase A: middle out, left and right lit; wait TimeBtwFlames
//   phase B: middle lit, left and right out; wait TimeBtwFlames
// A jet's volume burns from one second after it is lit, so each phase should
// last at least a second. StartFlaming runs a further loop beside the first.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Flames;

class FlameThrower : public eng::ComponentOf<FlameThrower> {
public:
    // --- Designer-set ---
    float TimeBtwFlames = 2;  // seconds each phase lasts; = 2
    eng::Ref<Flames> leftFlame, middleFlame, rightFlame;

    // Starts another alternation loop; only deactivating the object stops loops.
    void StartFlaming();

    // The loop begun at start: game time its current phase began, and whether
    // that phase is A (the side jets lit). Read by the bot to time its passage.
    double phaseStartedAt() const { return phaseStartedAt_; }
    bool inPhaseA() const { return inPhaseA_; }

    void start() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Routine ThrowFlame(bool reportsPhase);
    double phaseStartedAt_ = -1;
    bool inPhaseA_ = false;
};

}  // namespace game

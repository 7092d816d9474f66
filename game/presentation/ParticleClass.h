#pragma once
// One entry of the particle manager's table: an effect template and the one
// live copy of it the manager moves around.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/runner/ParticleType.h"

namespace game {

struct ParticleClass {
    ParticleType Type = ParticleType::CakeHit;  // which effect this entry serves
    eng::Ref<eng::GameObject> Particle;         // the effect's template; its root carries a ParticleSystem
    // The live clone of Particle: empty until first needed, and empty again once
    // the clone has been destroyed (with the cake it was parented to, say).
    eng::Ref<eng::GameObject> particleHolder;

    void reflect(eng::Reflector& r);
};

}  // namespace game

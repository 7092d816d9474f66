#include "game/presentation/ParticleClass.h"

namespace game {

void ParticleClass::reflect(eng::Reflector& r) {
    r.field("Type", Type);
    r.field("Particle", Particle);
    // Listed so that cloning a manager re-points the entry at the clone's own copy.
    r.field("particleHolder", particleHolder);
}

}  // namespace game

#pragma once
// The sound and particle calls the props make, skipped when the process-wide
// manager is not there (a test scene without presentation).
#include "engine/math/Math.h"
#include "game/runner/Cues.h"

namespace game::props {

inline void playSound(SoundType type, float volume) {
    Cues::play(type, volume);
}

// Unrotated and without a parent.
inline void spawnParticles(ParticleType type, const eng::Vec3& at) {
    Cues::current().particles(type, at, eng::Vec3(0), nullptr);
}

}  // namespace game::props

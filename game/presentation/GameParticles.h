#pragma once
// The game's particle effects: one template file per ParticleType under
// content/prefabs/particles/, and the particle manager's object for the game scene.
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "game/presentation/ParticleClass.h"
#include "game/runner/ParticleType.h"

namespace game {

class GameParticles {
public:
    // "prefabs/particles/ItemPick.json": the effect template of a type, relative to the content root.
    static std::string templatePath(ParticleType type);
    // One entry per ParticleType, in ParticleType order, with its template loaded
    // through `resources`. A template that fails to load is reported (file, place,
    // what was expected) and its entry left out; the other effects still work.
    static std::vector<ParticleClass> particleData(eng::Resources& resources);
};

// The process-wide particle manager with the game's effects, loaded through the
// world's Resources (its content root must be set). A root "ParticleManager";
// when a manager already lives, the new object removes itself at the end of the frame.
eng::GameObject& buildParticleManager(eng::World& world);

}  // namespace game

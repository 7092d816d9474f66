#pragma once
#include "engine/core/Registry.h"

namespace game {

// Registers the presentation components content files can name: SoundManager, ParticleManager,
// PerformanceHandler, PerformanceAdapter, AdLoadingPanel.
void registerPresentationComponents(eng::ComponentRegistry& registry);

}  // namespace game

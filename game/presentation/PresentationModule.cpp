/*
 * Ties the presentation component types to the strings that content files use for them. The
 * strings are part of the content format, so changing one here breaks files that still use the old
 * name.
 */
#include "game/presentation/PresentationModule.h"

#include "game/presentation/AdLoadingPanel.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/PerformanceAdapter.h"
#include "game/presentation/PerformanceHandler.h"
#include "game/presentation/SoundManager.h"

namespace game {

void registerPresentationComponents(eng::ComponentRegistry& registry) {
    registry.add<SoundManager>("SoundManager");
    registry.add<ParticleManager>("ParticleManager");
    registry.add<PerformanceHandler>("PerformanceHandler");
    registry.add<PerformanceAdapter>("PerformanceAdapter");
    registry.add<AdLoadingPanel>("AdLoadingPanel");
}

}  // namespace game

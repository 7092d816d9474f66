/*
 * Adds the hazard component types to the registry passed in, each under a string equal to its
 * class name. The order of the calls carries no data between them.
 */
#include "game/hazards/HazardsModule.h"

#include "game/hazards/FlameThrower.h"
#include "game/hazards/Flames.h"
#include "game/hazards/Hammer.h"
#include "game/hazards/Rotator.h"
#include "game/hazards/UnicornHit.h"
#include "game/hazards/WaveMotion.h"

namespace game {

void registerHazardsComponents(eng::ComponentRegistry& registry) {
    registry.add<Flames>("Flames");
    registry.add<FlameThrower>("FlameThrower");
    registry.add<Hammer>("Hammer");
    registry.add<UnicornHit>("UnicornHit");
    registry.add<Rotator>("Rotator");
    registry.add<WaveMotion>("WaveMotion");
}

}  // namespace game

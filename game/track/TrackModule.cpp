/*
 * Adds four track component classes to the registry, each under a string equal to its class name,
 * which is the key a lookup by name needs.
 */
#include "game/track/TrackModule.h"

#include "game/track/ColorDropper.h"
#include "game/track/MachineActivator.h"
#include "game/track/MachineMovement.h"
#include "game/track/MachinesAnimations.h"

namespace game {

void registerTrackComponents(eng::ComponentRegistry& registry) {
    registry.add<MachineActivator>("MachineActivator");
    registry.add<MachineMovement>("MachineMovement");
    registry.add<MachinesAnimations>("MachinesAnimations");
    registry.add<ColorDropper>("ColorDropper");
}

}  // namespace game

#pragma once
#include "engine/core/Registry.h"

namespace game {

// Registers the track's component types: machines, props and hazards.
void registerTrackComponents(eng::ComponentRegistry& registry);

}  // namespace game

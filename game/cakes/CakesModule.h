#pragma once
#include "engine/core/Registry.h"

namespace game {

// The cakes' components: the cake model and its part catalogue, the stack, its camera rig and the
// track pickups.
void registerCakesComponents(eng::ComponentRegistry& registry);

}  // namespace game

#pragma once
#include "engine/core/Registry.h"

namespace game {

// The runner's components: PlayerMovement, FixedTouchField, PlayerStay, ExtraPath.
void registerRunnerComponents(eng::ComponentRegistry& registry);

}  // namespace game

#pragma once
#include "engine/core/Registry.h"

namespace game {

// Registers every component type of the game so content files can name them.
void registerGameComponents(eng::ComponentRegistry& registry);

}  // namespace game

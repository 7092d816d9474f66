#pragma once
#include "engine/core/Registry.h"

namespace game {

// Registers every component type of the game so content files can name them, and
// installs the presentation's dressing of the scene assembly (GameDressing).
void registerGameComponents(eng::ComponentRegistry& registry);

}  // namespace game

#pragma once
// Hazards and moving set pieces on the track: flames, the flame thrower, the
// hammer, the unicorn figure, the moving track section and the sweeping rows.
#include "engine/core/Registry.h"

namespace game {

void registerHazardsComponents(eng::ComponentRegistry& registry);

}  // namespace game

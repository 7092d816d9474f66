#pragma once
#include "engine/core/Registry.h"

namespace game {

// The meta game's components: the cake set selection, upgrades, the shop and
// the hands' looks, the chest room, daily rewards, the gifts and the settings.
void registerMetaComponents(eng::ComponentRegistry& registry);

}  // namespace game

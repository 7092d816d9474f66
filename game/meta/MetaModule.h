#pragma once
#include "engine/core/Registry.h"

namespace game {

// The meta game's components: the cake set selection.
void registerMetaComponents(eng::ComponentRegistry& registry);

}  // namespace game

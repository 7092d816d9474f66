#pragma once
#include "engine/core/Registry.h"

namespace game {

// The level ending's components: KeyBar.
void registerEndingComponents(eng::ComponentRegistry& registry);

}  // namespace game

#pragma once
#include "engine/core/Registry.h"

namespace game {

// The level ending's components: delivery ramps, customers, the reaction panel, cash labels,
// coin fountains and counters, and the key bar.
void registerEndingComponents(eng::ComponentRegistry& registry);

}  // namespace game

#pragma once
#include "engine/core/Registry.h"

namespace game {

// The money effects: cash labels, coin fountains, the coin counter, cash rain,
// cash particles and the interface mover.
void registerCashComponents(eng::ComponentRegistry& registry);

}  // namespace game

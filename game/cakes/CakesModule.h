#pragma once
#include "engine/core/Registry.h"

namespace game {

// The cakes' components: CupProperties, CupReference.
void registerCakesComponents(eng::ComponentRegistry& registry);

}  // namespace game

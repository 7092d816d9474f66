#pragma once
#include "engine/core/Registry.h"

namespace game {

// Registers the small track props: key and cash pickups, the ring remover, the
// see-through tint, the idle motions and the level-editing aids.
void registerPropsComponents(eng::ComponentRegistry& registry);

}  // namespace game

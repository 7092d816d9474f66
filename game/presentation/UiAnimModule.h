#pragma once
#include "engine/core/Registry.h"

namespace game {

// The interface animation helpers: tween player, button press, numbered
// animator states, delayed reveals and the renderer colour override.
void registerUiAnimComponents(eng::ComponentRegistry& registry);

}  // namespace game

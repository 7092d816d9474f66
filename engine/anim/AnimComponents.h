#pragma once
// Component types of the animation module that content files can name.
#include "engine/core/Registry.h"

namespace eng {

void registerAnimComponents(ComponentRegistry& registry);  // Animator

}  // namespace eng

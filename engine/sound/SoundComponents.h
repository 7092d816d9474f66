#pragma once
// Component types of the sound module that content files can name.
#include "engine/core/Registry.h"

namespace eng {

void registerSoundComponents(ComponentRegistry& registry);  // AudioSource

}  // namespace eng

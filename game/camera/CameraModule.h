#pragma once
#include "engine/core/Registry.h"

namespace game {

// The camera rigs' components: screen fitting, far view, facing the camera,
// following along the track, and keeping the runner in sight.
void registerCameraComponents(eng::ComponentRegistry& registry);

}  // namespace game

#pragma once
#include "engine/core/Registry.h"

namespace eng {

// BoxCollider, SphereCollider and Rigidbody, under those names.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng

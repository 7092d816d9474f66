#pragma once
// Component types of the particle module that content files can name.
#include "engine/core/Registry.h"

namespace eng {

void registerParticlesComponents(ComponentRegistry& registry);  // ParticleSystem

}  // namespace eng

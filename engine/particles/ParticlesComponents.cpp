/*
 * Adds the module's one component type to the registry by name.
 */
#include "engine/particles/ParticlesComponents.h"

#include "engine/particles/ParticleSystem.h"

namespace eng {

void registerParticlesComponents(ComponentRegistry& registry) { registry.add<ParticleSystem>("ParticleSystem"); }

}  // namespace eng

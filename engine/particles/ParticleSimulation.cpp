#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace eng {

void ParticleSimulation::add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::afterLateUpdate(World& world) {
    const float dt = world.time().deltaTime;
    // A stop action may create or wake systems; those join next frame.
    // Removal waits for the end of the frame, so indices stay valid.
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (systems_[i]->isActiveAndEnabled()) systems_[i]->simulate(dt);
}

void ParticleSimulation::onDestroyed(Component& c) {
    if (auto* s = dynamic_cast<ParticleSystem*>(&c)) std::erase(systems_, s);
}

}  // namespace eng

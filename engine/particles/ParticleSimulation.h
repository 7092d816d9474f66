#pragma once
// Steps every active, enabled ParticleSystem once a frame after late update,
// with the scaled frame time, in the order the systems woke.
#include <vector>

#include "engine/core/World.h"

namespace eng {

class ParticleSystem;

class ParticleSimulation final : public WorldSystem {
public:
    void add(ParticleSystem& system);
    void afterLateUpdate(World& world) override;
    void onDestroyed(Component& c) override;
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace eng

#pragma once
// The one place that shows particle effects. Each configured effect has at most
// one live copy, cloned under the manager on first use; a request moves that
// copy, switches it on, tells its root system to play (one still playing
// carries on) and switches it off again duration + 2 s later. Devices
// with less than 2.5 GB of memory (AdsManager Ram) get no effects at all.
//
// One manager lives for the whole process: the first one marks its root to
// outlive scene loads (its clones go with it); a later one destroys its own object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/presentation/ParticleClass.h"
#include "game/runner/ParticleType.h"

namespace game {

class ParticleManager : public eng::ComponentOf<ParticleManager> {
public:
    // The live manager; reads empty once it is destroyed (and before the first wakes).
    static inline eng::Ref<ParticleManager> Instance;

    std::vector<ParticleClass> particleData;  // designer-set, searched in order

    // Shows the first entry of `type` and returns its live object, or null (low
    // memory, no entry). Pos and rot (world position, Euler degrees) are applied
    // only when they are not exactly zero; a given parent keeps the effect after it ends.
    eng::GameObject* spawnParticles(ParticleType type, const eng::Vec3& Pos, const eng::Vec3& rot,
                                    eng::Transform* parent);
    // Waits t seconds of scaled game time, then runs the callback once.
    eng::Routine Delay(std::function<void()> callback, float t);

    // Forgets the live manager (a fresh process state for tests).
    static void ResetInstance() { Instance = nullptr; }

    void awake() override;
    void reflect(eng::Reflector& r) override;

    static constexpr float kMinimumRamGb = 2.5f;    // below this no effect is shown
    static constexpr float kLingerSeconds = 2.0f;   // an effect stays on this long past its duration
};

}  // namespace game

#pragma once
// Decoration of a colour machine: a droplet swells at the nozzle, falls to the
// ground (world y = 0) and splashes, again every Frequency seconds. Droplets come
// from a fixed pool made when the dropper starts; a tick that finds every droplet
// under way (or comes before the pool exists) drops nothing. A droplet is under
// way for 1.75 s: 0.5 s forming, 1.25 s falling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/pool/ObjectPool.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class ColorDropper : public eng::ComponentOf<ColorDropper> {
public:
    static constexpr float kFormSeconds = 0.5f;   // swelling at the nozzle
    static constexpr float kSagDistance = 0.05f;  // units the droplet sinks while it swells
    static constexpr float kFallSeconds = 1.25f;  // from the nozzle to the ground

    // --- Designer-set ---
    eng::Ref<eng::Transform> DropletPrefab;  // one droplet (a template)
    eng::Ref<eng::Transform> DropingPoint;   // where a droplet forms; its local position is used
    int DropletsCapacity = 0;                // pool size: the most droplets under way at once
    float Frequency = 1;                     // seconds between two droplets
    float MinScale = 0, MaxScale = 1;        // uniform scale when a droplet starts and ends forming
    eng::Ref<eng::ParticleSystem> Fx;        // the splash, placed where droplets land
    eng::AnimationCurve EasingCurve;         // easing of the fall

    // --- Run time ---
    std::vector<eng::Ref<eng::Transform>> PlacedDroplets;  // the pool, made when the dropper starts

    void SetupDroplets();
    // Sends the first free droplet on its way; nothing when none is free.
    void StartDropping();
    void DropletDroppingAnimation(eng::Transform& droplet);
    void ResetDroplet(eng::Transform& droplet);

    void reflect(eng::Reflector& r) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Routine LoopingAnim();
    eng::ObjectPool pool_;
};

}  // namespace game

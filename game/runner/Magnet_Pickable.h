#pragma once
// The magnet pickup on the track: the first cake that touches it offers a
// rewarded advert ("GamePlay_Magnet"); the reward switches the runner's magnet
// on and hides the pickup's model. The pickup offers the advert once, whether
// or not one was available.
#include "engine/core/Component.h"

namespace eng {
class Collider;
}

namespace game {

class Magnet_Pickable : public eng::ComponentOf<Magnet_Pickable> {
public:
    static constexpr const char* kPlacement = "GamePlay_Magnet";

    // --- Designer-set ---
    eng::Ref<eng::GameObject> MagnetObj;  // the visible model
    eng::Ref<eng::Collider> col;          // the trigger volume; its own collider when unset

    // The advert's reward: the runner's magnet on, the model hidden.
    void onReward();

    void reflect(eng::Reflector& r) override;
    void awake() override;
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game

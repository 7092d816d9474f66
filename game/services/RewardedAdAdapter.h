#pragma once
// Lets any caller (a designer-wired event, another component) ask for a rewarded
// video under PlacementName; OnRewardComplete is raised only when the player
// watched it to its end.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace game {

class RewardedAdAdapter : public eng::ComponentOf<RewardedAdAdapter> {
public:
    // --- Designer-set ---
    std::string PlacementName;      // the placement string passed to the ad service
    eng::UiEvent OnRewardComplete;  // designer-wired reward (a clone starts with none)

    void CallRewardedAd();

    void reflect(eng::Reflector& r) override;
};

}  // namespace game

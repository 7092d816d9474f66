#pragma once
// A button that asks for a rewarded video (no overlay) when clicked, with the
// placement PanelName + "_" + Location. OnRewarded is raised only when the
// player watched the video to its end; OnFail is kept for the scene and never raised.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace game {

class ShowRewardedAd : public eng::ComponentOf<ShowRewardedAd> {
public:
    // --- Designer-set ---
    bool customPanel = false;  // kept for the scene, not read
    std::string PanelName;     // first half of the placement, e.g. "FailScreen"
    std::string Location;      // second half of the placement, e.g. "Revive"
    // Designer-wired calls (run-time wiring: a clone starts with none).
    eng::UiEvent OnRewarded;   // the reward
    eng::UiEvent OnFail;       // never raised

    // Asks the ad service for the video; the reward raises OnRewarded.
    void ShowRewarded();
    // The placement string passed to the ad service.
    std::string placement() const { return PanelName + "_" + Location; }

    void reflect(eng::Reflector& r) override;
    void start() override;  // adds ShowRewarded to the click of a button on this object
};

}  // namespace game

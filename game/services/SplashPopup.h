#pragma once
// The advertising layer's splash popup. It shows its privacy-policy panel until
// the policy is accepted (stored "PP" = 1, either earlier or through AcceptPolicy),
// then: OnAccept on the splash component, the panel hidden, consent gathering
// started through the AdsManager, and the next scene "loaded" over LoadingSeconds
// of scaled game time with OnLoadingLevel called every frame from 0 to 1. At 1
// the next scene takes over. Scaled time on purpose: the consent form freezes the
// game, and the scene should not change under it.
#include <string>

#include "engine/core/World.h"
#include "game/services/SplashBase.h"

namespace game {

class SplashPopup : public eng::ComponentOf<SplashPopup> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> PolicyPanel;  // the privacy-policy panel with its accept button
    eng::Ref<SplashBase> Splash;            // the scene's loading display
    std::string NextScene = "game";         // scene to load once the policy is accepted
    float LoadingSeconds = 3.0f;            // = 3 s from 0 to 1

    // The panel's accept button.
    void AcceptPolicy();

    bool Accepted() const { return accepted_; }
    float Progress() const { return progress_; }

    void reflect(eng::Reflector& r) override;
    void start() override;
    void update() override;

private:
    void begin();

    bool accepted_ = false;
    bool sceneRequested_ = false;
    float progress_ = 0;
};

}  // namespace game

#pragma once
// The advertising layer's splash popup. It shows its privacy-policy panel until
// the policy is accepted (stored "PP" = 1, either earlier or through AcceptPolicy),
// then: OnAccept on the splash component, the panel hidden, consent gathering
// started through the AdsManager, and the next scene loaded with OnLoadingLevel
// called every frame from 0 to 1. At 1 the remote difficulty is imported and the
// next scene takes over.
//
// The bar follows the real load: the content files the next scene is built from
// (Preload) are loaded in the background, and the remote configuration is waited
// for (at most RemoteWaitSeconds), so the first game scene of a fresh install
// already has its remote values. The bar never runs ahead of that work, nor
// faster than LoadingSeconds of scaled game time. Scaled time on purpose: the
// consent form freezes the game, and the scene should not change under it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/services/SplashBase.h"

namespace eng {
class LoadRequest;
}

namespace game {

class SplashPopup : public eng::ComponentOf<SplashPopup> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> PolicyPanel;  // the privacy-policy panel with its accept button
    eng::Ref<SplashBase> Splash;            // the scene's loading display
    std::string NextScene = "game";         // scene to load once the policy is accepted
    float LoadingSeconds = 3.0f;            // = 3 s from 0 to 1 at the quickest
    std::vector<std::string> Preload;       // content files the next scene is built from
    float RemoteWaitSeconds = 5.0f;         // = 5 s, unscaled: the longest wait for the remote values

    // The panel's accept button.
    void AcceptPolicy();

    bool Accepted() const { return accepted_; }
    float Progress() const { return progress_; }
    // Share of the real work done: the preloaded files and the remote values, 0 to 1.
    float LoadedShare() const;

    void reflect(eng::Reflector& r) override;
    void start() override;
    void update() override;

private:
    void begin();

    bool accepted_ = false;
    bool sceneRequested_ = false;
    float progress_ = 0;
    float shown_ = 0;            // share of LoadingSeconds gone by
    double acceptedAt_ = 0;      // unscaled seconds
    std::vector<std::shared_ptr<eng::LoadRequest>> loads_;
};

}  // namespace game

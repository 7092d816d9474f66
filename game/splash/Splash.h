#pragma once
// The splash scene's loading display: the terms panel (PP), the loading overlay
// and its progress bar. The splash popup calls OnAccept once the terms are
// accepted and OnLoadingLevel every frame of the load. A new start of the game
// always begins with "OneLevelPlayed" at 0.
//
// delay() is a loading sequence of its own for a scene without the popup: the
// bar fills from 0.2 to 1 over four seconds, then the next scene is loaded.
#include <string>

#include "engine/core/World.h"
#include "game/services/SplashBase.h"

namespace eng {
class Image;
}

namespace game {

class Splash : public eng::ComponentOf<Splash, SplashBase> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> PP;       // the terms panel
    eng::Ref<eng::GameObject> Loading;  // the loading overlay
    eng::Ref<eng::Image> FillBar;       // the progress bar, filled 0 to 1
    // Material file (content path) made ready before the game's first frames, so
    // they do not stall on it; empty: nothing to warm up.
    std::string ShaderVar = "materials.json";
    std::string NextScene = "game";     // where delay() goes once the bar is full

    void OnAccept() override;
    void OnLoadingLevel(float value) override;
    // The terms panel's accept button.
    void Accept();
    // The terms panel's privacy link.
    void PrivacyPolicy();
    // Starts the self-contained loading sequence.
    void StartDelay();

    void reflect(eng::Reflector& r) override;
    void awake() override;
    void start() override;

private:
    eng::Routine delay();
    void warmUp();
};

}  // namespace game

#pragma once
// Lets a button ask for an interstitial through the loading overlay: bind its
// click to showAd in the scene.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
}

namespace game {

class ShowAds : public eng::ComponentOf<ShowAds> {
public:
    // --- Designer-set ---
    std::string Placement;  // the interstitial's placement string

    // The scene's AdLoadingPanel shows the overlay and then the interstitial, when
    // one is ready; nothing happens without a panel or an interstitial.
    void showAd();

    void reflect(eng::Reflector& r) override;

private:
    [[maybe_unused]] bool flag = true;  // kept for the scene, not read
    eng::Ref<eng::Button> btn;  // kept for the scene, not read
};

}  // namespace game

#pragma once
// The runner's magnet: while its object is active, coins that touch its trigger
// volume (tag "Magnet") fly to the runner. Switching the object on starts a
// countdown of TotalTime seconds shown on a fill bar; at zero the magnet and
// its bar switch off. Switching it on again while it runs changes nothing, so a
// second pickup does not extend it.
#include "engine/core/Component.h"

namespace eng {
class Image;
}

namespace game {

class MagnetController : public eng::ComponentOf<MagnetController> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> MagneFillBar;  // the time bar, shown while the magnet runs
    eng::Ref<eng::Image> MagneFillImg;       // its fill is the share of the time left
    float TotalTime = 20;                    // = 20, seconds the magnet lasts

    float timeLeft() const { return Timer; }

    void reflect(eng::Reflector& r) override;
    void onEnable() override;
    void update() override;

private:
    float Timer = 0;  // seconds left
};

}  // namespace game

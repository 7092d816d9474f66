#pragma once
// Widens the virtual camera on its object from the far distance it starts
// with to `TargetFar` over `Duration` seconds of real time, so the far end of
// the track comes into view even while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class GoingCamFarView : public eng::ComponentOf<GoingCamFarView> {
public:
    float Duration = 2;    // seconds of real time
    float TargetFar = 50;  // far clipping distance reached, world units

    void start() override;
    eng::Routine LerpFarView();

    void reflect(eng::Reflector& r) override;
};

}  // namespace game

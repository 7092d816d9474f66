#pragma once
// Slides an interface element in each time it is enabled: back to where it
// first stood, a pause, then along `curve` towards TargetPostion for one second.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"

namespace game {

class MoveUi : public eng::ComponentOf<MoveUi> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> TargetPostion;  // where the element slides to
    float delay = 0;                         // seconds before sliding
    eng::AnimationCurve curve;               // progress over time 0..1 s; may overshoot

    // --- Running state (hidden) ---
    eng::Vec3 initPos{0};  // the element's position when first enabled
    bool flag = false;     // set after the first enabling

    eng::Routine Slide();

    void reflect(eng::Reflector& r) override;
    void onEnable() override;
};

}  // namespace game

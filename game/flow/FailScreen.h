#pragma once
// Still to come: the shrinking countdown when shown, the continue (Skip) and retry (Retry) actions.
// The screen shown after a failure: a countdown bar, a continue button, a retry
// button and a title that names the reason of a failure at the ending.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class FailScreen : public eng::ComponentOf<FailScreen> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Image> Bar;         // its fill shows the countdown
    eng::AnimationCurve Behavior;     // shapes the countdown over its 5 s
    eng::Ref<eng::Button> RewardBtn;  // continue, through a rewarded video
    eng::Ref<eng::Button> NormalBtn;  // retry; optional
    eng::Ref<eng::Text> titleText;    // the title

    void reflect(eng::Reflector& r) override;

private:
    eng::RoutineHandle routine;  // the running countdown
};

}  // namespace game

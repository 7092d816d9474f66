#pragma once
// The screen shown after a failure on the track: a bar that empties over 5 s, a
// continue button and a retry button. Running out of time does nothing; the screen
// stays until the player chooses. The game scene has a second one, FailOnEnd, whose
// title names the reason of a failure at the ending.
//
// Scene wiring: RewardBtn asks for a rewarded video whose reward calls Skip (so the
// run continues only when the video was watched to its end); NormalBtn calls Retry.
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
    eng::Ref<eng::Image> Bar;  // its fill shows the countdown, 1 (full) to 0
    // Shapes the countdown: fill = lerp(1, 0, Behavior(t)) with t from 0 to 1 over
    // 5 s. = linear 0 -> 1, so a screen without a curve still empties its bar.
    eng::AnimationCurve Behavior = eng::AnimationCurve::linear(0, 0, 1, 1);
    eng::Ref<eng::Button> RewardBtn;  // continue, through a rewarded video
    eng::Ref<eng::Button> NormalBtn;  // retry; optional
    eng::Ref<eng::Text> titleText;    // the title

    static constexpr float kCountdownSeconds = 5;

    // Continues the failed run (GameManager Revive): the reward of the continue video.
    void Skip();
    // Reports the restart and reloads the game scene.
    void Retry();
    bool countingDown() const;

    void reflect(eng::Reflector& r) override;
    // Starts the countdown afresh and makes both buttons interactable.
    void onEnable() override;

private:
    eng::Routine Countdown();

    eng::RoutineHandle routine;  // the running countdown
};

}  // namespace game

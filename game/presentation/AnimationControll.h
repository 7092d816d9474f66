#pragma once
// A button's press: a click plays the animator's "Pressed" (or "Close") state
// and raises OnDelayClick a moment later, so the action follows the press the
// player sees. Disabling the component cancels an action still waiting.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class Animator;
class Button;
}  // namespace eng

namespace game {

enum class animTypes { Close = 0, Pressed = 1 };
SL_ENUM_NAMES(animTypes, "Close", "Pressed")

class AnimationControll : public eng::ComponentOf<AnimationControll> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Button> btn;         // may be empty; its clicks run OnClick
    eng::Ref<eng::Animator> animator;  // plays the state named after Anim
    animTypes Anim = animTypes::Pressed;
    float delay = 0.3f;                // = 0.3, seconds from the click to OnDelayClick
    eng::UiEvent OnDelayClick;         // the delayed action (run-time wiring)

    void OnClick();    // plays the state, then schedules Delay
    void CloseOnly();  // plays the state, no action
    void Delay();      // raises OnDelayClick

    // A ready-made controller for buttons: "Idle" (the default, which moves
    // nothing), "Pressed" (a squeeze and a small bounce back to full size over
    // `seconds`, then back to Idle) and "Close" (shrinks away).
    static eng::AnimatorController PressAndClose(float seconds = 0.2f);

    void start() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;

private:
    void playState();
};

}  // namespace game

/*
 * Plays a named animator state for a button and raises an event after a delay. start hooks OnClick
 * to the button; OnClick plays the state and schedules Delay, which raises OnDelayClick, while
 * CloseOnly plays the state alone. PressAndClose builds a controller whose state names match the
 * names of animTypes, which is how playState finds them.
 */
#include "game/presentation/AnimationControll.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"

namespace game {

void AnimationControll::reflect(eng::Reflector& r) {
    r.field("btn", btn);
    r.field("animator", animator);
    r.field("Anim", Anim);
    r.field("delay", delay, {0, 10});
}

eng::AnimatorController AnimationControll::PressAndClose(float seconds) {
    // Zero or a negative length falls back to 0.2 s, so the key times below stay in rising order.
    const float end = seconds > 0 ? seconds : 0.2f;
    auto scaled = [end](const char* name, std::vector<eng::Vec2> keys) {
        eng::AnimatorState state;
        state.name = name;
        state.clip.length = end;
        for (const char* axis : {"localScale.x", "localScale.y"}) {
            eng::AnimationTrack track;
            track.property = axis;
            track.keys = keys;
            state.clip.tracks.push_back(track);
        }
        return state;
    };
    eng::AnimatorController controller;
    eng::AnimatorState idle;
    idle.name = "Idle";
    controller.states.push_back(idle);
    // Key times scale with the length: for 0.2 s the button is at 0.86 of its size at 0.07 s, at
    // 1.06 at 0.15 s and back to 1 at 0.2 s.
    controller.states.push_back(scaled("Pressed", {{0, 1}, {end * 0.35f, 0.86f}, {end * 0.75f, 1.06f}, {end, 1}}));
    controller.states.push_back(scaled("Close", {{0, 1}, {end, 0}}));
    // Back to a state that writes nothing, so other tweens may scale the button again.
    eng::AnimatorTransition settle;
    settle.from = "Pressed";
    settle.to = "Idle";
    settle.hasExitTime = true;
    controller.transitions.push_back(settle);
    controller.defaultState = "Idle";
    return controller;
}

void AnimationControll::start() {
    if (eng::Button* button = btn.get())
        button->onClick.addListener([self = eng::Ref<AnimationControll>(this)] {
            if (AnimationControll* live = self.get()) live->OnClick();
        });
}

void AnimationControll::playState() {
    // The enum's name is the state's name, so renaming one side without the other breaks the link.
    if (eng::Animator* a = animator.get()) a->play(enumNames(Anim).nameOf(static_cast<int>(Anim)));
}

void AnimationControll::OnClick() {
    playState();
    // With the defaults the action comes at 0.3 s, 0.1 s after the 0.2 s squeeze has ended.
    invoke("Delay", delay, [this] { Delay(); });
}

void AnimationControll::CloseOnly() { playState(); }

void AnimationControll::Delay() { OnDelayClick.invoke(); }

void AnimationControll::onDisable() { cancelInvoke(); }

}  // namespace game

#pragma once
// A tween player for interface elements and props: panels that grow in,
// groups that fade in, elements that shrink away and close their parent, an
// arrow that bobs and a prop that patrols sideways. One tween at a time: a new
// one, or disabling the element, stops the last, so an element shown again
// mid-tween starts over from its resting pose instead of fighting the old tween.
#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace game {

enum class AnimationType { Enter = 0, Fade = 1, Close = 2, UpgradingArrow = 3, Patrol = 4 };
SL_ENUM_NAMES(AnimationType, "Enter", "Fade", "Close", "UpgradingArrow", "Patrol")

class AnimationHandler : public eng::ComponentOf<AnimationHandler> {
public:
    // --- Designer-set ---
    AnimationType type = AnimationType::Enter;
    float time = 0.3f;            // = 0.3, seconds of each tween
    bool Loop = false;            // repeat forever, each loop from the start
    eng::Vec3 from{0.6f};         // Enter: the scale it grows from
    bool PlayOnAwake = true;      // play when enabled (Close never starts by itself)
    eng::AnimationCurve curve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);  // eases every tween; empty: linear
    eng::Ref<eng::CanvasGroup> canvasGroup;  // Fade: the group faded in
    eng::Ref<eng::RectTransform> rect;       // UpgradingArrow: the rectangle that bobs
    eng::UiEvent callBack;                   // raised when a tween completes (run-time wiring)

    static constexpr float kArrowRise = 4;    // canvas units the arrow rises
    static constexpr float kPatrolStep = 2;   // world units the prop moves along x

    void EnterOnly();
    void FadeOnly();
    void CloseOnly();  // shrinks to nothing, then deactivates the parent
    void Arrow();
    void Patrol();
    // The resting pose before playing: Enter at scale 0, Fade at alpha 0.
    void Reset();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;

private:
    // Applies the shared settings (curve, loops, completion) and keeps the tween.
    eng::Tween& play(eng::Tween tween, bool loop);
    eng::Tween current_;
};

}  // namespace game

/*
 * Plays one of five tweens on an element, chosen by type when it is enabled or by a direct call.
 * Each tween goes through play, which replaces the one in current_ and applies the easing and
 * looping; the callers then attach their completion to the tween it returns. Reset kills that
 * tween and restores the hidden pose, both on waking and on being disabled.
 */
#include "game/presentation/AnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

void AnimationHandler::reflect(eng::Reflector& r) {
    r.field("type", type);
    r.field("time", time, {0, 60});
    r.field("Loop", Loop);
    r.field("from", from);
    r.field("PlayOnAwake", PlayOnAwake);
    r.field("curve", curve);
    r.field("canvasGroup", canvasGroup);
    r.field("rect", rect);
}

// With PlayOnAwake off, an Enter element therefore stays at scale 0, and a Fade group at alpha 0,
// until something calls EnterOnly or FadeOnly.
void AnimationHandler::awake() { Reset(); }

void AnimationHandler::onEnable() {
    if (!PlayOnAwake) return;
    switch (type) {
        case AnimationType::Enter: EnterOnly(); break;
        case AnimationType::Fade: FadeOnly(); break;
        case AnimationType::UpgradingArrow: Arrow(); break;
        case AnimationType::Patrol: Patrol(); break;
        case AnimationType::Close: break;
    }
}

void AnimationHandler::onDisable() { Reset(); }

void AnimationHandler::Reset() {
    // A tween still running on a hidden element would overwrite the resting pose.
    current_.kill();
    // Only Enter and Fade have a hidden pose to return to; the other types keep whatever scale or
    // position they had.
    if (type == AnimationType::Enter) transform().setLocalScale(eng::Vec3(0));
    if (type == AnimationType::Fade && canvasGroup) canvasGroup->setAlpha(0);
}

// The returned reference is to current_ itself, so a completion chained onto it belongs to the
// stored tween. It holds good only until the next play, which overwrites that tween.
eng::Tween& AnimationHandler::play(eng::Tween tween, bool loop) {
    current_.kill();
    current_ = std::move(tween);
    if (!curve.empty()) current_.setEase(curve);
    else current_.setEase(eng::Ease::Linear);
    if (loop) current_.setLoops(-1, eng::LoopType::Restart);
    return current_;
}

void AnimationHandler::EnterOnly() {
    transform().setLocalScale(from);
    play(eng::tween::scale(transform(), eng::Vec3(1), time), Loop).onComplete([this] { callBack.invoke(); });
}

void AnimationHandler::FadeOnly() {
    eng::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // The closures look the group up at each step, so one destroyed in mid-fade is skipped. The
    // fade starts from the alpha the group has now, which is 0 after Reset.
    eng::Ref<eng::CanvasGroup> target(group);
    play(eng::tween::to<float>(
             *group, [target] { return target ? target->alpha() : 0.0f; },
             [target](const float& a) {
                 if (eng::CanvasGroup* g = target.get()) g->setAlpha(a);
             },
             1.0f, time),
         Loop)
        .onComplete([this] { callBack.invoke(); });
}

void AnimationHandler::CloseOnly() {
    play(eng::tween::scale(transform(), eng::Vec3(0), time), Loop).onComplete([this] {
        // Raised before the parent is switched off, so listeners run while the element is still
        // active.
        callBack.invoke();
        if (eng::Transform* parent = transform().parent()) parent->gameObject().setActive(false);
    });
}

void AnimationHandler::Arrow() {
    eng::RectTransform* target = rect.get();
    if (!target) return;
    // The arrow bobs up from where it is anchored. (Starting from its world
    // height instead would throw it across the screen on most layouts.)
    eng::Vec2 start = target->anchoredPosition();
    target->setAnchoredPosition(start);
    eng::Ref<eng::RectTransform> live(target);
    play(eng::tween::to<float>(
             *target, [live, start] { return live ? live->anchoredPosition().y : start.y; },
             [live](const float& y) {
                 // Writes only the height and keeps the present x, so something else may move the
                 // arrow sideways meanwhile. From y = 10 the tween runs to 14.
                 if (eng::RectTransform* r = live.get()) r->setAnchoredPosition({r->anchoredPosition().x, y});
             },
             start.y + kArrowRise, time),
         Loop)
        .onComplete([this] { callBack.invoke(); });
}

void AnimationHandler::Patrol() {
    const float x = transform().position().x;
    // Loops whatever Loop says. A prop at x = 3 moves to 5, then starts again from 3.
    play(eng::tween::moveX(transform(), x + kPatrolStep, time), true);
}

}  // namespace game

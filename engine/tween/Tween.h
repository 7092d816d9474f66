#pragma once
// A handle to a running tween, made by the functions of engine/tween/Tweens.h.
// Setters chain and are honoured until the tween's first update; after that
// they are ignored with a warning. A handle whose tween has finished or was
// killed reads inactive and its calls do nothing.
//
//   eng::tween::move(transform, {0, 2, 0}, 0.5f)
//       .setEase(eng::Ease::OutCubic)
//       .setDelay(0.2f)
//       .onComplete([&] { landed = true; });
#include <functional>
#include <memory>

#include "engine/math/Curve.h"
#include "engine/tween/Ease.h"

namespace eng {

struct TweenState;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop runs back along the same curve
    Incremental,  // each loop continues from where the last one ended
};
SL_ENUM_NAMES(LoopType, "Restart", "Yoyo", "Incremental")

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    // --- Settings (locked after the first update) ---
    Tween& setDelay(float seconds);  // once, before the first loop; = 0
    Tween& setEase(Ease ease, float overshoot = kDefaultOvershoot);  // = OutQuad
    // Eased fraction = curve(t * time of the last key), not clamped.
    Tween& setEase(const AnimationCurve& curve);
    // count -1 loops forever, 0 means 1; = 1, Restart.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // The end given at creation becomes an offset from the start value ("by").
    Tween& setRelative(bool relative = true);

    // --- Callbacks (may be set at any time) ---
    Tween& onStart(Callback fn);         // once, on the first update past the delay
    Tween& onUpdate(Callback fn);        // every update that moved the value
    Tween& onStepComplete(Callback fn);  // each finished loop
    Tween& onComplete(Callback fn);      // after the final loop; never for endless loops or kills

    // Stops the tween where it is. With `complete` it jumps to the end first
    // (an endless tween to the end of its current loop) and runs onUpdate, then
    // onComplete; one that never started reads its start and runs onStart first.
    void kill(bool complete = false);
    void pause();
    void play();

    bool isActive() const;   // not finished, not killed
    bool isPlaying() const;  // active and not paused (also while waiting out its delay)
    int completedLoops() const;
    float duration() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

private:
    std::shared_ptr<TweenState> live() const;
    std::shared_ptr<TweenState> settable(const char* what) const;
    std::weak_ptr<TweenState> state_;
};

}  // namespace eng

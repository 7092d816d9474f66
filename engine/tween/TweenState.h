#pragma once
// The inside of one tween, shared by the tween system (owner) and handles (weak).
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace eng {

struct TweenState {
    std::unique_ptr<TweenValue> value;

    // --- Target: none for plain value tweens ---
    const Object* target = nullptr;       // for kill by target
    const Object* targetGroup = nullptr;  // a Transform and its GameObject share one group
    std::shared_ptr<Liveness> targetLife;

    // --- Settings ---
    float duration = 0;  // seconds per loop
    float delay = 0;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    std::optional<AnimationCurve> curve;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    Tween::Callback onStart, onUpdate, onStepComplete, onComplete;

    // --- Progress ---
    bool locked = false;  // settings frozen after the first update
    float delayElapsed = 0;
    bool delayDone = false;
    bool started = false;
    float position = 0;  // seconds into the current loop
    int completedLoops = 0;
    bool paused = false;
    bool killed = false;

    bool hasTarget() const { return static_cast<bool>(targetLife); }
    bool targetAlive() const { return !targetLife || targetLife->alive; }
    float easeAt(float t) const;
};

}  // namespace eng

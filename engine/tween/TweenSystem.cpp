#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenState.h"

namespace eng {

namespace {

// Kill by target treats a GameObject and its Transform as the same thing:
// transform tweens are usually started on one and stopped through the other.
const Object* groupOf(const Object* target) {
    if (auto* t = dynamic_cast<const Transform*>(target)) return &t->gameObject();
    return target;
}

// Copy first: a callback may replace itself or kill its own tween.
void fire(const Tween::Callback& fn) {
    if (!fn) return;
    Tween::Callback call = fn;
    call();
}

void startup(TweenState& s) {
    s.started = true;
    s.value->begin(s.relative);
    fire(s.onStart);
}

bool finished(const TweenState& s) { return s.loops != -1 && s.completedLoops >= s.loops; }

// Writes the value for the current position (step 4 of the update).
void evaluate(TweenState& s) {
    TweenSample sample;
    if (s.duration <= 0) {
        sample = {1, 1, 0, true};  // zero duration: straight to the end value
        s.value->apply(sample);
        return;
    }
    const bool done = finished(s);
    const int leg = s.position == s.duration ? s.completedLoops - 1 : s.completedLoops;
    const bool back = s.loopType == LoopType::Yoyo && leg % 2 == 1;
    sample.t = (back ? s.duration - s.position : s.position) / s.duration;
    sample.eased = s.easeAt(sample.t);
    sample.legs = s.loopType == LoopType::Incremental ? leg : 0;
    sample.atEnd = done && !back && sample.eased == 1.0f;
    s.value->apply(sample);
}

}  // namespace

float TweenState::easeAt(float t) const {
    if (curve) return curve->evaluate(t * curve->lastKeyTime());
    // Every table ease runs from exactly 0 to exactly 1; pin the ends against rounding.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return evaluateEase(ease, t, overshoot);
}

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::add(std::unique_ptr<TweenValue> value, float duration, const Object* target) {
    if (!value) {
        log::error("tween refused: nothing to tween");
        return {};
    }
    auto s = std::make_shared<TweenState>();
    s->value = std::move(value);
    s->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    if (target) {
        s->target = target;
        s->targetGroup = groupOf(target);
        s->targetLife = target->liveness();
    }
    tweens_.push_back(s);
    return Tween(s);
}

void TweenSystem::afterUpdate(World& world) { update(world.time().deltaTime); }

void TweenSystem::update(float dt) {
    const float d = dt * std::max(timeScale, 0.0f);
    if (!(std::fabs(d) >= 1e-6f)) return;  // also skips NaN
    ++busy_;
    int deadTargets = 0;
    // Only the tweens that existed when the pass began; new ones start next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];  // keeps it alive if a callback adds tweens
        if (!advance(*s, d)) ++deadTargets;
    }
    --busy_;
    sweep();
    if (deadTargets > 0)
        log::warning(std::to_string(deadTargets) + (deadTargets == 1 ? " tween" : " tweens") +
                     " stopped: the target was destroyed");
}

bool TweenSystem::advance(TweenState& s, float d) {
    if (s.killed) return true;
    if (!s.targetAlive()) {
        s.killed = true;
        return false;
    }
    if (s.paused) return true;
    s.locked = true;

    // 1. Delay, once.
    if (!s.delayDone) {
        s.delayElapsed += d;
        if (s.delayElapsed < s.delay) return true;
        d = s.delayElapsed - s.delay;
        s.delayDone = true;
    }
    // 2. Startup.
    if (!s.started) {
        startup(s);
        if (s.killed) return true;
    }
    // 3. Loops.
    const int before = s.completedLoops;
    if (s.duration <= 0) {
        s.completedLoops = s.loops == -1 ? before + 1 : s.loops;
    } else {
        s.position += d;
        if (s.position >= 2 * s.duration) {
            // A long frame on a short tween: skip the whole loops at once.
            float whole = std::floor(s.position / s.duration) - 1;
            if (s.loops != -1) whole = std::min(whole, static_cast<float>(s.loops - s.completedLoops));
            if (whole > 0) {
                s.position -= whole * s.duration;
                s.completedLoops += static_cast<int>(whole);
            }
        }
        while (s.position >= s.duration && (s.loops == -1 || s.completedLoops < s.loops)) {
            s.position -= s.duration;
            ++s.completedLoops;
        }
        if (finished(s)) s.position = s.duration;
        if (s.position < 0) s.position = 0;
    }
    // 4. Value.
    evaluate(s);
    // 5. Callbacks; a callback that kills the tween ends the list.
    fire(s.onUpdate);
    for (int k = before; k < s.completedLoops && !s.killed; ++k) fire(s.onStepComplete);
    if (!s.killed && finished(s)) {
        s.killed = true;
        fire(s.onComplete);
    }
    return true;
}

void TweenSystem::complete(TweenState& s) {
    if (s.killed) return;
    if (!s.targetAlive()) {
        s.killed = true;
        return;
    }
    s.locked = true;
    s.delayDone = true;
    if (!s.started) {
        startup(s);
        if (s.killed) return;
    }
    // An endless tween ends the loop it is in.
    s.completedLoops = s.loops == -1 ? s.completedLoops + 1 : s.loops;
    s.position = s.duration;
    s.killed = true;
    evaluate(s);
    fire(s.onUpdate);
    fire(s.onComplete);
}

int TweenSystem::kill(const Object& target, bool complete) {
    const Object* group = groupOf(&target);
    int killed = 0;
    ++busy_;
    // Only the tweens there now: onComplete of a completed one may start new ones, which stay.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->killed || !s->targetAlive() || (s->target != &target && s->targetGroup != group)) continue;
        ++killed;
        if (complete) TweenSystem::complete(*s);
        else s->killed = true;
    }
    --busy_;
    sweep();
    return killed;
}

void TweenSystem::killAll(bool complete) {
    ++busy_;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (complete) TweenSystem::complete(*s);
        else s->killed = true;
    }
    --busy_;
    sweep();
}

bool TweenSystem::isTweening(const Object& target) const {
    const Object* group = groupOf(&target);
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<TweenState>& s) {
        return !s->killed && s->targetAlive() && (s->target == &target || s->targetGroup == group);
    });
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const std::shared_ptr<TweenState>& s) { return !s->killed; }));
}

void TweenSystem::sweep() {
    if (busy_ > 0) return;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->killed; });
}

}  // namespace eng

/*
 * Gives game code its grip on a running tween: a call locks the weak state and, if the tween is
 * still live, writes fields that TweenSystem reads on its next pass. Settings pass a stricter
 * check that also refuses once the first update has locked them. Setters return the handle even
 * when nothing was changed, so chains keep working.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

// Shared, not raw: a callback run from here may sweep the tween out of its system.
std::shared_ptr<TweenState> Tween::live() const {
    std::shared_ptr<TweenState> s = state_.lock();
    // A killed state can stay in the system's list until the next sweep, so a successful lock
    // alone does not mean the tween is active.
    return s && !s->killed ? s : nullptr;
}

std::shared_ptr<TweenState> Tween::settable(const char* what) const {
    std::shared_ptr<TweenState> s = live();
    if (s && s->locked) {
        log::warning(std::string("tween ") + what + " ignored: a tween's settings are fixed after its first update");
        return nullptr;
    }
    return s;
}

Tween& Tween::setDelay(float seconds) {
    if (auto s = settable("delay")) s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setEase(Ease ease, float overshoot) {
    if (auto s = settable("ease")) {
        s->ease = ease;
        s->overshoot = overshoot;
        // easeAt prefers a curve whenever one is set, so a leftover curve would hide the new ease.
        s->curve.reset();
    }
    return *this;
}

Tween& Tween::setEase(const AnimationCurve& curve) {
    if (auto s = settable("ease curve")) {
        if (curve.empty()) log::warning("tween eased by an empty curve: it holds its start value");
        s->curve = curve;
    }
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (auto s = settable("loops")) {
        // finished() treats only -1 as endless, so -5 is stored as -1, 0 as 1 and 3 as 3.
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (auto s = settable("relative")) s->relative = relative;
    return *this;
}

Tween& Tween::onStart(Callback fn) {
    if (auto s = live()) s->onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(Callback fn) {
    if (auto s = live()) s->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(Callback fn) {
    if (auto s = live()) s->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(Callback fn) {
    if (auto s = live()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    std::shared_ptr<TweenState> s = live();
    if (!s) return;
    // complete() sets killed itself; setting it beforehand would make that call return at once.
    if (complete) TweenSystem::complete(*s);
    else s->killed = true;
}

void Tween::pause() {
    if (auto s = live()) s->paused = true;
}
void Tween::play() {
    if (auto s = live()) s->paused = false;
}

bool Tween::isActive() const { return live() != nullptr; }
bool Tween::isPlaying() const {
    std::shared_ptr<TweenState> s = live();
    return s && !s->paused;
}
int Tween::completedLoops() const {
    // Takes the plain lock instead of live(): killed is already set when onComplete runs, and the
    // count can still be read there. Once the state is freed this gives 0.
    std::shared_ptr<TweenState> s = state_.lock();
    return s ? s->completedLoops : 0;
}
float Tween::duration() const {
    std::shared_ptr<TweenState> s = state_.lock();
    return s ? s->duration : 0;
}

}  // namespace eng

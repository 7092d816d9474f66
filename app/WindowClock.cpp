/*
 * Measures the time between frames and leaves pauses out by moving the last frame's time up to the
 * moment of resuming.
 */
#include "app/WindowClock.h"

namespace app {

float WindowClock::frameElapsed(double now) {
    const double elapsed = last_ ? now - *last_ : 0.0;
    last_ = now;
    // A clock that steps back gives 0, not a negative step.
    return elapsed > 0 ? static_cast<float>(elapsed) : 0.0f;
}

bool WindowClock::change(bool minimised, bool focused, double now) {
    const bool was = paused();
    minimised_ = minimised;
    focused_ = focused;
    if (was == paused()) return false;
    if (!paused() && last_) last_ = now;  // the pause is not game time
    return true;
}

}  // namespace app

#pragma once
// The window's pause rule and frame clock: the game steps only while the
// window is shown and has the focus, and the time it spent paused is not
// game time, so it resumes where it was:
//
//   frame at 0.000 s, 0.016 s      elapsed 0.016
//   focus lost at 0.020 s          paused: no frames
//   focus back at 9.000 s          running again
//   frame at 9.016 s               elapsed 0.016 (not 9.0)
#include <optional>

namespace app {

class WindowClock {
public:
    bool paused() const { return minimised_ || !focused_; }
    // Each returns true when the paused state changed.
    bool setMinimised(bool minimised, double now) { return change(minimised, focused_, now); }
    bool setFocused(bool focused, double now) { return change(minimised_, focused, now); }

    // Seconds since the previous frame (or since the pause ended); 0 for the first frame.
    float frameElapsed(double now);

private:
    bool change(bool minimised, bool focused, double now);

    bool minimised_ = false;
    bool focused_ = true;  // window managers that never report focus leave it so
    std::optional<double> last_;  // seconds, when the previous frame (or the pause's end) was
};

}  // namespace app

#pragma once
// A wait on the device's wall clock: it remembers a start moment under
// PrefsName and reports when TotalTimeInHours have passed since. Time away from
// the game counts, and changing the device clock moves it. The twin timers of
// the gift box (TimerControl1) and of the welcome-back gift (DayControler)
// differ only in what they show and flag; this is what they share.
//
// A stored moment that cannot be read stands in as the long-past default (the
// wait is over); one that lies in the future (the clock was set back) starts
// the wait again from now, so no clock value leaves a timer waiting for good.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace game {

class WallTimer : public eng::Component {
public:
    // --- Designer-set ---
    float TotalTimeInHours = 8;  // = 8, length of the wait
    std::string PrefsName;       // preference key of the start moment
    std::string LockPref;        // kept for the scene, not read
    eng::UiEvent OnTimerFinish;  // raised when the wait is over (run-time wiring)

    // --- State ---
    bool StartTimer = false;  // true while counting
    int temp = 0;             // the last value TimeLeft returned
    int RemaingTime = 0;      // the last remaining (or elapsed) seconds computed

    // Whole seconds still to wait, minus one (so the wait ends one second early).
    int TimeLeft();
    // Whole seconds since the start moment, minus one.
    int GetTimeInSeconds();
    // "HH:MM:SS" of a count of seconds (28,799 reads 07:59:59; below 0 reads 00:00:00).
    static std::string TimeFormat(int seconds);
    // Forgets the start moment and starts a full wait now.
    void ResetTimer();

    void awake() override { setUp(); }
    void update() override;
    void reflect(eng::Reflector& r) override;

protected:
    virtual void clearComplete() = 0;    // the class's GiftTimeComplete at set-up
    virtual void markComplete() {}       // the wait is over
    virtual void showTime(int seconds) { (void)seconds; }

private:
    void setUp();
    void finish();
    std::int64_t elapsedSeconds();  // since the stored moment; a moment in the future restarts the wait
};

}  // namespace game

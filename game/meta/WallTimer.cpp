/*
 * Derives the remaining wait from a stored start moment instead of adding up frame times, so it
 * carries on while the game is closed. On waking, setUp stores a start moment if there is none,
 * then either finishes at once or begins counting. While counting, update recomputes the time left
 * and calls finish at zero or below. Subclasses supply the display and the completion flag.
 */
#include "game/meta/WallTimer.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/meta/WallMoment.h"

namespace game {

namespace {
int toInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

// When the wait is already over, finish runs from here, so on waking the event is raised inside
// awake.
void WallTimer::setUp() {
    clearComplete();
    eng::PrefsStore& store = GameData::Store();
    if (!store.hasKey(PrefsName)) store.setString(PrefsName, wallmoment::nowText());
    temp = TimeLeft();
    if (temp <= 0) finish();
    else StartTimer = true;
}

void WallTimer::finish() {
    showTime(0);
    // Counting stops before the listeners run, so one that calls ResetTimer can start a new wait
    // without having it switched off afterwards.
    StartTimer = false;
    eng::log::info("Unlocking Here");
    markComplete();
    OnTimerFinish.invoke();
}

std::int64_t WallTimer::elapsedSeconds() {
    eng::PrefsStore& store = GameData::Store();
    std::int64_t start = wallmoment::missingMomentTicks();
    if (store.hasKey(PrefsName)) {
        const std::string text = store.getString(PrefsName);
        if (const auto binary = wallmoment::parse(text))
            start = wallmoment::localTicksFromBinary(*binary, LocalClock::utcOffsetSeconds());
        else
            eng::log::warning("timer on '" + gameObject().name + "': the start moment stored under '" + PrefsName +
                              "' is not a moment ('" + text + "'); the wait counts as over");
    }
    const std::int64_t now = wallmoment::nowTicks();
    if (start > now) {
        // The clock went back past the start: wait once more from now rather than for years.
        eng::log::warning("timer on '" + gameObject().name + "': the start moment under '" + PrefsName +
                          "' lies in the future; the wait starts again now");
        store.setString(PrefsName, wallmoment::nowText());
        return 0;
    }
    return (now - start) / wallmoment::kTicksPerSecond;
}

// For 8 hours the total is 28,800: the first call returns 28,799, and the result reaches 0 once
// 28,799 seconds have passed. The subtraction is done in 64 bits because RemaingTime may already
// be INT_MIN.
int WallTimer::TimeLeft() {
    const std::int64_t elapsed = elapsedSeconds();
    const std::int64_t total = static_cast<std::int64_t>(static_cast<double>(TotalTimeInHours) * 3600.0);
    RemaingTime = toInt(total - elapsed);
    return toInt(static_cast<std::int64_t>(RemaingTime) - 1);
}

int WallTimer::GetTimeInSeconds() {
    RemaingTime = toInt(elapsedSeconds());
    return toInt(static_cast<std::int64_t>(RemaingTime) - 1);
}

// Hours are not wrapped into days: 360,000 seconds reads 100:00:00.
std::string WallTimer::TimeFormat(int seconds) {
    const int s = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
    return text;
}

void WallTimer::ResetTimer() {
    // setUp keeps an existing start moment, so the key has to go first for the wait to begin from
    // now.
    GameData::Store().deleteKey(PrefsName);
    setUp();
}

void WallTimer::update() {
    if (!StartTimer) return;
    temp = TimeLeft();
    if (temp <= 0) finish();
    else showTime(temp);
}

void WallTimer::reflect(eng::Reflector& r) {
    r.field("TotalTimeInHours", TotalTimeInHours);
    r.field("PrefsName", PrefsName);
    r.field("LockPref", LockPref);
}

}  // namespace game

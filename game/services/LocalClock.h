#pragma once
// The device's local wall clock, for the rules that count time away from the
// game (exit time, welcome-back and gift timers). Tests put a fixed clock in
// place of the machine's with setSource.
#include <functional>

namespace game {

struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // day of the month, 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

class LocalClock {
public:
    using Source = std::function<LocalDateTime()>;

    static LocalDateTime now();
    // An empty function restores the machine's clock. Returns the one it replaces.
    static Source setSource(Source source);
    // This machine's local time, shifted by offsetSeconds.
    static LocalDateTime machineNow();

    // Moves the machine's clock by this many seconds (= 0), so wall-clock timers
    // can be tried without waiting. A test source is not shifted.
    static void setOffsetSeconds(long long seconds);
    static long long offsetSeconds();
    // How far local time is ahead of universal time now, seconds; 0 while a
    // test source stands in (a test clock has no time zone).
    static long long utcOffsetSeconds();
};

}  // namespace game

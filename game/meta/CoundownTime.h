#pragma once
// The random gift's countdown of play time in the preferences store. Values are
// kept in range when read (hours 0..5, minutes and seconds 0..60), so a damaged
// store never makes the wait longer than a fresh one.
namespace game {

struct CoundownTime {
    static constexpr int kFullHours = 5;

    int hours() const;    // "Hours", default 5
    int minute() const;   // "Minutes", default 0
    int seconds() const;  // "Seconds", default 0
    void setHours(int value);
    void setMinute(int value);
    void setSeconds(int value);
};

}  // namespace game

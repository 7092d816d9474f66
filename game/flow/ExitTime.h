#pragma once
// The time of day at which the game scene was last left. Each property reads or
// writes the preferences store at every access; a missing key reads as now.
namespace game {

class ExitTime {
public:
    int hour() const;    // "ExitHour", default: the current hour
    void setHour(int value);
    int minute() const;  // "ExitMinute", default: the current minute
    void setMinute(int value);
};

}  // namespace game

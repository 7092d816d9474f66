#pragma once
// The calendar day on which the game scene was last left. Each property reads or
// writes the preferences store at every access; a missing key reads as today.
namespace game {

class ExitDate {
public:
    int day() const;    // "ExitDay", default: today's day of the month
    void setDay(int value);
    int month() const;  // "ExitMonth", default: today's month
    void setMonth(int value);
};

}  // namespace game

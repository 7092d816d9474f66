#pragma once
// The date of the last daily reward in the preferences store (0 when never).
namespace game {

struct CollectionDate {
    int day() const;    // "CollectionDay"
    int month() const;  // "CollectionMonth"
    int year() const;   // "CollectionYear"
    void set(int day, int month, int year);
};

}  // namespace game

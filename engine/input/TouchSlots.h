#pragma once
// Hands out the small finger ids the game expects (0 and up, lowest free
// first) for the arbitrary ids a touch device reports, so finger 0 is the
// first finger down and a touch's id doubles as its index while it is alone.
#include <cstdint>
#include <vector>

namespace eng {

class TouchSlots {
public:
    int press(std::int64_t deviceFinger);    // slot for a finger going down
    int find(std::int64_t deviceFinger) const;  // its slot, or -1 when unknown
    int release(std::int64_t deviceFinger);  // frees and returns its slot, or -1

private:
    std::vector<std::int64_t> fingers_;  // index = slot
    std::vector<bool> used_;
};

}  // namespace eng

/*
 * Maps device finger ids to slots by linear search over two parallel vectors, which grow together
 * and never shrink, so a finger keeps its slot until it is released.
 */
#include "engine/input/TouchSlots.h"

namespace eng {

int TouchSlots::find(std::int64_t deviceFinger) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (used_[i] && fingers_[i] == deviceFinger) return static_cast<int>(i);
    return -1;
}

int TouchSlots::press(std::int64_t deviceFinger) {
    if (int known = find(deviceFinger); known >= 0) return known;
    for (std::size_t i = 0; i < used_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = deviceFinger;
            return static_cast<int>(i);
        }
    fingers_.push_back(deviceFinger);
    used_.push_back(true);
    return static_cast<int>(fingers_.size() - 1);
}

int TouchSlots::release(std::int64_t deviceFinger) {
    const int slot = find(deviceFinger);
    // The old id stays in fingers_; find skips it once the flag is off, and press overwrites it on
    // reuse.
    if (slot >= 0) used_[static_cast<std::size_t>(slot)] = false;
    return slot;
}

}  // namespace eng

/*
 * Open-addressing set whose probes walk forward, wrapping by mask, to the key or a 0.
 */
#include "engine/physics/PairSet.h"

#include <algorithm>

namespace eng {

bool PairSet::insert(std::uint64_t key) {
    // Keeps half the slots free so every probe ends: at 64 slots, a 33rd key gives 66 > 64 and
    // doubles the table.
    if (2 * (size_ + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) return false;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++size_;
            return true;
        }
    }
}

bool PairSet::contains(std::uint64_t key) const {
    // Before the first insert there are no slots to probe.
    if (size_ == 0) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) return true;
        if (slots_[i] == 0) return false;
    }
}

void PairSet::clear() {
    if (size_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    size_ = 0;
}

void PairSet::grow() {
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    const std::size_t capacity = std::max<std::size_t>(64, old.size() * 2);
    slots_.assign(capacity, 0);
    shift_ = 64;
    // Ends at 64 - log2(capacity): 64 slots give 58, so slotOf yields 0 to 63.
    for (std::size_t c = capacity; c > 1; c >>= 1) --shift_;
    size_ = 0;
    for (std::uint64_t k : old)
        if (k != 0) insert(k);
}

}  // namespace eng

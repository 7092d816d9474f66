/*
 * Keeps z spans sorted by near end in one vector, with new ones held in a second until commit()
 * merges them. An erase of a sorted entry only marks it dead, so the order holds until commit()
 * drops the marked ones in bulk. The kept longest length may be too high for the live entries but
 * not too low, since queries start that far before their span. Callers must pass the exact near
 * end last stored, as lookups among sorted entries match it by value.
 */
#include "engine/physics/StaticSweep.h"

#include <algorithm>

namespace eng {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
}

std::vector<StaticSweep::Entry>::const_iterator StaticSweep::lowerBound(float minZ) const {
    return std::lower_bound(entries_.begin(), entries_.end(), minZ,
                            [](const Entry& e, float z) { return e.minZ < z; });
}

std::size_t StaticSweep::firstFrom(std::size_t start, float minZ) const {
    constexpr std::size_t kSteps = 8;
    for (std::size_t i = start; i < entries_.size() && i < start + kSteps; ++i)
        if (!(entries_[i].minZ < minZ)) return i;
    // The walk covers start to start + 7: with start 10 and 18 entries or fewer it has seen all
    // the rest, so the answer is the end.
    if (start + kSteps >= entries_.size()) return entries_.size();
    auto it = std::lower_bound(entries_.begin() + static_cast<std::ptrdiff_t>(start + kSteps), entries_.end(), minZ,
                               [](const Entry& e, float z) { return e.minZ < z; });
    return static_cast<std::size_t>(it - entries_.begin());
}

std::size_t StaticSweep::find(std::uint32_t id, float minZ, bool live) const {
    // Starts at the first entry not below minZ and stops once past it, so only equal near ends are
    // compared; id and live state pick among them.
    for (auto it = lowerBound(minZ); it != entries_.end() && it->minZ <= minZ; ++it)
        if (it->id == id && it->live == live) return static_cast<std::size_t>(it - entries_.begin());
    return kNone;
}

void StaticSweep::insert(std::uint32_t id, float minZ, float maxZ) {
    const std::size_t i = find(id, minZ, false);
    if (i != kNone) {
        entries_[i].maxZ = maxZ;
        entries_[i].live = true;
        --dead_;
        maxLength_ = std::max(maxLength_, maxZ - minZ);
        return;
    }
    incoming_.push_back({minZ, maxZ, id, true});
}

void StaticSweep::erase(std::uint32_t id, float minZ) {
    for (auto it = incoming_.begin(); it != incoming_.end(); ++it)
        if (it->id == id) {
            incoming_.erase(it);
            return;
        }
    const std::size_t i = find(id, minZ, true);
    if (i == kNone) return;
    entries_[i].live = false;  // keeps its place, so the order holds
    ++dead_;
}

void StaticSweep::move(std::uint32_t id, float oldMinZ, float minZ, float maxZ) {
    // A pending entry can change in place, as commit() sorts the batch and measures its lengths.
    for (Entry& e : incoming_)
        if (e.id == id) {
            e.minZ = minZ;
            e.maxZ = maxZ;
            return;
        }
    std::size_t i = find(id, oldMinZ, true);
    if (i == kNone) return;
    entries_[i].minZ = minZ;
    entries_[i].maxZ = maxZ;
    maxLength_ = std::max(maxLength_, maxZ - minZ);
    // Shift it to its new place; a collider nudged by a tween moves a step or two.
    while (i > 0 && entries_[i - 1].minZ > entries_[i].minZ) {
        std::swap(entries_[i - 1], entries_[i]);
        --i;
    }
    while (i + 1 < entries_.size() && entries_[i + 1].minZ < entries_[i].minZ) {
        std::swap(entries_[i + 1], entries_[i]);
        ++i;
    }
}

void StaticSweep::commit() {
    // Waits for more than 64 dead that are also over a quarter: 65 of 200 qualify, 65 of 400 do
    // not.
    const bool sweepDead = dead_ > 64 && dead_ * 4 > entries_.size();
    if (incoming_.empty() && !sweepDead) return;
    if (sweepDead) {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        dead_ = 0;
        recomputeLength();  // the longest one may have gone
    }
    if (!incoming_.empty()) {
        auto byZ = [](const Entry& a, const Entry& b) { return a.minZ < b.minZ || (a.minZ == b.minZ && a.id < b.id); };
        std::sort(incoming_.begin(), incoming_.end(), byZ);
        for (const Entry& e : incoming_) maxLength_ = std::max(maxLength_, e.maxZ - e.minZ);
        const std::size_t mid = entries_.size();
        entries_.insert(entries_.end(), incoming_.begin(), incoming_.end());
        // The merge is stable: on equal near ends, entries already present stay ahead of the new
        // ones.
        std::inplace_merge(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(mid), entries_.end(),
                           [](const Entry& a, const Entry& b) { return a.minZ < b.minZ; });
        incoming_.clear();
    }
}

void StaticSweep::recomputeLength() {
    maxLength_ = 0;
    for (const Entry& e : entries_)
        if (e.live) maxLength_ = std::max(maxLength_, e.maxZ - e.minZ);
}

}  // namespace eng

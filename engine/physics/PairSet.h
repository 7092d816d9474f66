#pragma once
// A set of collider pairs (two play-stint numbers packed in one key) in one flat
// table with linear probing: the physics step asks it a few hundred times a
// step, so there are no nodes to allocate and a look-up touches one or two
// cache lines. Keys are never 0 (stints are numbered from 1); 0 marks a free slot.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class PairSet {
public:
    static std::uint64_t key(std::uint32_t a, std::uint32_t b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }

    // False when the key was in the set already.
    bool insert(std::uint64_t key);
    bool contains(std::uint64_t key) const;
    void clear();
    std::size_t size() const { return size_; }

private:
    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow();

    std::vector<std::uint64_t> slots_;  // a power of two long, at most half full
    std::size_t size_ = 0;
    unsigned shift_ = 64;
};

}  // namespace eng

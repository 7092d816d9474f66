#pragma once
// A fingerprint of the game state that matters to how a run plays out: the
// runner's place, every cake of the stack with its state, coins, keys, the
// level and how the level stands. A recording notes it once a second and a
// replay compares, so a change that alters play shows at the second it bites.
//
// The bytes hashed are fixed-width little-endian integers; floats are first
// rounded to thousandths (kQuantum), so the value is the same on every machine
// that plays the run the same way, and noise below a thousandth cannot flip it.
// The hash is 64-bit FNV-1a (offset 14695981039346656037, prime 1099511628211).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace app {

class StateHash {
public:
    static constexpr double kQuantum = 1e-3;  // floats count in steps of this size

    void add(std::uint64_t v);
    void add(std::int64_t v) { add(static_cast<std::uint64_t>(v)); }
    void add(int v) { add(static_cast<std::int64_t>(v)); }
    void add(bool v) { add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    void add(double v);  // rounded to kQuantum first
    void add(float v) { add(static_cast<double>(v)); }
    void add(const eng::Vec3& v);
    void add(std::string_view text);  // its length, then its bytes

    std::uint64_t value() const { return hash_; }
    // 16 lower-case hex digits, as a recording writes it.
    static std::string text(std::uint64_t value);

private:
    void byte(unsigned char b);
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The state hash of `world` at this moment (the game scene or not).
std::uint64_t gameStateHash(eng::World& world);

}  // namespace app

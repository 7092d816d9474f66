#pragma once
// The game's one seedable random generator. Integer ranges exclude the upper
// bound; float ranges include both bounds.
#include <cstdint>

#include "engine/math/Math.h"

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    int range(int minInclusive, int maxExclusive);  // min when the bounds are equal
    float range(float a, float b);                 // both inclusive; reversed bounds are swapped
    float value();                                 // [0, 1]
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    Vec3 onUnitSphere();
    std::uint64_t next();

private:
    std::uint64_t state_[2];
};

}  // namespace eng

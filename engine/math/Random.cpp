/*
 * Turns a two-word state into integers, floats and points. Every draw goes through next(), so the
 * results depend on the seed and on the order and number of calls: one extra draw shifts all that
 * follow.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <utility>

namespace eng {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    // splitmix advances its argument, so the two words differ and can't both be zero, a state the
    // generator would never leave. Seed 0 therefore works.
    state_[0] = splitmix(seed);
    state_[1] = splitmix(seed);
}

// xorshift128+: fast and the same on every machine, so seeded runs repeat.
std::uint64_t Random::next() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span from a large negative to a large positive bound overflows
    // int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    const float r = a + (b - a) * value();
    // Rounding in the line above can land just past b.
    return r > b ? b : r;
}

Vec3 Random::insideUnitSphere() {
    // Draws from the cube until a point falls inside the sphere, which keeps the density even.
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        const float len = glm::length(p);
        // Points close to the centre are redrawn, since dividing by a tiny length magnifies
        // rounding and zero has no direction.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace eng

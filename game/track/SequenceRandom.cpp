/*
 * Draws without repeats by removing a randomly chosen entry from Rand. The generator is looked up
 * again for each draw: the one given at construction, else the current world's, else a static one
 * that bags share.
 */
#include "game/track/SequenceRandom.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace game {

eng::Random& SequenceRandom::generator() {
    if (random_) return *random_;
    if (eng::World::hasCurrent()) return eng::World::current().random();
    static eng::Random fallback;
    return fallback;
}

void SequenceRandom::InitilizeRandom(std::int32_t length) {
    initlength = std::max(length, 0);
    Rand.clear();
    for (std::int32_t i = 0; i < initlength; ++i) Rand.push_back(i);
}

std::int32_t SequenceRandom::getSequenceRandom() {
    if (Rand.empty()) InitilizeRandom(initlength);
    if (Rand.empty()) return -1;  // a bag over no indices has nothing to give
    const int p = generator().range(0, static_cast<int>(Rand.size()));
    // With Rand holding 0, 1, 2 and p = 1, the draw returns 1 and leaves 0, 2. The value is copied
    // out before erase shifts the later entries down.
    const std::int32_t index = Rand[static_cast<std::size_t>(p)];
    Rand.erase(Rand.begin() + p);
    return index;
}

void SequenceRandom::AddIndex(bool reset, std::int32_t index) {
    if (reset)
        Rand.clear();
    else
        Rand.push_back(index);
}

}  // namespace game

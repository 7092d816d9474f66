#pragma once
// A bag of indices 0..initlength-1 that hands out every index once, in random
// order, before any repeats; an empty bag refills itself with the whole range.
#include <cstdint>
#include <vector>

namespace eng {
class Random;
}

namespace game {

class SequenceRandom {
public:
    std::int32_t initlength = 0;     // size of the range
    std::vector<std::int32_t> Rand;  // the indices not yet drawn

    // Draws from the current world's generator (or a private one when no world exists).
    SequenceRandom() = default;
    // Draws from `random`, which must outlive the bag.
    explicit SequenceRandom(eng::Random& random) : random_(&random) {}

    // initlength = length (negative counts as 0); Rand = 0, 1, ..., length - 1.
    void InitilizeRandom(std::int32_t length);
    // Removes and returns a random index of the bag, refilling it first when empty.
    // -1 when the range itself is empty.
    std::int32_t getSequenceRandom();
    // reset: the bag empties (the next draw refills the whole range); otherwise
    // index is put back in the bag, with no duplicate check.
    void AddIndex(bool reset, std::int32_t index);

private:
    eng::Random& generator();
    eng::Random* random_ = nullptr;
};

}  // namespace game

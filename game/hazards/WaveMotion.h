#pragma once
// A row of items sweeping across the track as a staggered wave: item i goes to
// the left end (world x = -XLimit) in 0.5 s after waiting 0.5 * i s, then sweeps
// to +XLimit and back for good, 3.5 s each way.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class WaveMotion : public eng::ComponentOf<WaveMotion> {
public:
    static constexpr float kStagger = 0.5f;      // seconds between one item and the next
    static constexpr float kToEdge = 0.5f;       // seconds to reach the left end
    static constexpr float kSweepSeconds = 3.5f; // seconds from one end to the other

    // --- Designer-set ---
    std::vector<eng::Ref<eng::Transform>> Items;
    float XLimit = 1.5f;  // the sweep runs between world x = -XLimit and +XLimit

    // Game time each item began its endless sweep at the left end; < 0 before.
    // Read by the bot to tell where an item will be.
    const std::vector<double>& sweepStartedAt() const { return sweepStartedAt_; }

    void start() override;
    void reflect(eng::Reflector& r) override;

private:
    void WaveAnimation();
    void SingleWaveAnim(std::size_t item, float delay);
    std::vector<double> sweepStartedAt_;
};

}  // namespace game

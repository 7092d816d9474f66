#pragma once
// Whether an advert of one format is ready, as an ad network would answer it.
//   Always: ready at every moment, again right after one is shown.
//   Never:  never ready.
//   Flaky:  each load takes `loadSeconds` and succeeds with chance `fillRate`,
//           drawn from a seeded generator, so a seed gives the same pattern of
//           failures every run; after a failure the next load starts
//           `retrySeconds` later; after an advert is shown the next load starts.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/math/Random.h"

namespace game {

enum class AdAvailability { Always, Never, Flaky };
SL_ENUM_NAMES(AdAvailability, "Always", "Never", "Flaky")

// "always", "never" or "flaky" (any case), as the command line writes them.
std::optional<AdAvailability> parseAdAvailability(std::string_view text);

struct AdInventorySettings {
    AdAvailability mode = AdAvailability::Always;
    float fillRate = 0.5f;     // = 0.5, chance that one flaky load succeeds
    float loadSeconds = 1.0f;  // = 1 s, unscaled
    float retrySeconds = 5.0f; // = 5 s, unscaled, after a failed load
};

class AdInventory {
public:
    explicit AdInventory(AdInventorySettings settings = {}, std::uint64_t seed = 1);

    bool ready() const;
    // Moves loads and retries on by `seconds` of unscaled time.
    void advance(float seconds);
    // Takes the ready advert for showing; false when none is ready.
    bool take();

    int loadsSucceeded() const { return succeeded_; }
    int loadsFailed() const { return failed_; }

private:
    enum class State { Ready, Loading, Waiting };
    void startLoading();

    AdInventorySettings settings_;
    eng::Random random_;
    State state_ = State::Loading;
    double timer_ = 0;  // seconds left in Loading or Waiting
    int succeeded_ = 0;
    int failed_ = 0;
};

}  // namespace game

#pragma once
// Follows the level attempts of a run, one per load of the game scene: how each
// ended ("complete" or "failed", with the failure's reason), the coins it brought
// (sales on the track and the payout), the cakes carried to the customers and
// the seconds of game time it took. An attempt counts as ended once its scene is
// reloaded, so the payout of the reward screen is in it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ProcessMemory.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"

namespace game {
class AnalyticsLog;
}

namespace app {

struct LevelOutcome {
    int level = 0;              // the level number the player saw (1-based)
    int levelIndex = 0;         // index into the level list
    std::string state;          // "complete", "failed", or how far it got when the run stopped
    std::string reason;         // of a failure: "Hurdle", "RampFall", "BeforeAnim", "FinishAnim"
    int coins = 0;              // change of the coin balance from the run's start to the next load
    int menuCoins = 0;          // change on the menu before the run: the shop and upgrades spend
    int cakesDelivered = 0;     // cakes the runner brought to the customers, main cake included
    int cakesSpoiled = 0;       // of those, the spoiled ones
    double seconds = 0;         // game time from the scene's load to its reload
    double runSeconds = 0;      // game time from the first touch to the finish line; 0 when never reached
    std::optional<ProcessMemory> memory;  // at the attempt's end, when the log measures it

    nlohmann::json toJson() const;
};

class LevelLog : public eng::WorldSystem {
public:
    // `measureMemory`: read the process's memory as each attempt ends.
    explicit LevelLog(const game::AnalyticsLog& analytics, bool measureMemory = false)
        : analytics_(analytics), measureMemory_(measureMemory) {}

    void beginFrame(eng::World& world) override;
    void afterLateUpdate(eng::World& world) override;

    // Attempts that ended, in order.
    const std::vector<LevelOutcome>& ended() const { return ended_; }
    // The attempt under way (its state as the run stands).
    const LevelOutcome& current() const { return current_; }

private:
    void startAttempt(eng::World& world);
    void readEvents();

    const game::AnalyticsLog& analytics_;
    bool measureMemory_ = false;
    std::vector<LevelOutcome> ended_;
    LevelOutcome current_;
    int sceneLoads_ = -1;
    int coinsAtStart_ = 0;
    double startTime_ = 0;
    double runStart_ = -1;  // game time of the first touch; -1 before it
    std::uint64_t lastSeqRead_ = 0;  // the newest analytics event already read
    bool finished_ = false;  // the runner has crossed the finish line this attempt
    bool splash_ = false;    // the scene is the splash: no level is being attempted
};

}  // namespace app

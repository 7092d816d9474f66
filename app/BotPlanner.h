#pragma once
// How the autoplay bot picks its place across the track: from what the cakes
// will actually touch. Every cake of the stack carries a footprint (its half
// width, and the lateral lag it still has behind the main cake); every trigger
// volume ahead is weighed against the cakes that would pass through it, in the
// order they would meet it, so a cream before a bake is worth nothing and a bad
// gate costs as much as the cakes it would spoil. The next few rows of volumes
// are searched together, so a lane that leads to a good gate later can win over
// a small gain now. Pure data in, a lateral position out: tests feed it layouts.
#include <utility>
#include <vector>

#include "game/cakes/PickableCupType.h"

namespace eng {
class World;
}

namespace app {

struct BotCake {
    float x = 0, z = 0;       // world position now
    bool filled = false, baked = false, creamed = false, bad = false;
};

struct BotVolume {
    float x0 = 0, x1 = 0;     // lateral extent of the trigger volume
    float z0 = 0, z1 = 0;     // extent along the track
    game::PickableCupType kind = game::PickableCupType::None;
    bool good = true;
    // A flame: knocks off the cake it touches and every cake that joined after it,
    // and burns the touched one; the main cake is only burnt.
    bool flame = false;
    // With `timed`, the volume acts only inside these windows (seconds from now);
    // otherwise always.
    bool timed = false;
    std::vector<std::pair<float, float>> active{};
    // A volume sweeping across the track: its centre runs between -sweepLimit and
    // +sweepLimit, sweepLeg seconds each way, and was at -sweepLimit sweepPhase
    // seconds ago heading right (< 0: it has not begun; it may be anywhere
    // between where it is and -sweepLimit). sweepLeg 0: it stands still.
    float sweepLimit = 0, sweepLeg = 0, sweepPhase = -1;
};

struct BotView {
    float runnerX = 0, runnerZ = 0;
    float forwardSpeed = 6;   // units/s
    float halfWidth = 2.2f;   // the runner stays within +-halfWidth
    float cakeHalfWidth = 0.3f;
    std::vector<BotCake> cakes;      // the main cake first, the front cake last
    std::vector<BotVolume> volumes;  // what lies ahead, any order
};

class BotPlanner {
public:
    static constexpr float kLookAhead = 22;         // track units ahead of the front cake that are weighed
    static constexpr float kLateralSpeed = 6;       // units/s the bot counts on moving sideways
    static constexpr float kRowGap = 1.5f;          // volumes closer than this along z form one row
    static constexpr int kRowsSearched = 3;
    static constexpr int kLanes = 45;               // candidate places across the track
    static constexpr float kGoodInset = 0.15f;      // a good volume counts with the cake centre this far inside
    static constexpr float kBadClearance = 0.15f;   // a bad one is kept at this distance
    static constexpr float kTimeMargin = 0.2f;      // s kept clear of a timed volume's windows

    // The lateral position to steer to; `previous` (the last choice) is kept when it
    // is as good as the best, so the bot does not dither between equal sides.
    static float plan(const BotView& view, float previous);

    // What the stack gains (positive) or loses passing at lane x through one row.
    // Exposed for tests.
    struct Outcome {
        float value = 0;
        std::vector<BotCake> cakes;  // the stack after the row
    };
    static Outcome passRow(const BotView& view, const std::vector<const BotVolume*>& row,
                           const std::vector<BotCake>& cakes, float x, bool firstRow);
    // The same, leaving the stack after the row in `after` (a buffer the search keeps).
    static float passRowInto(const BotView& view, const std::vector<const BotVolume*>& row,
                             const std::vector<BotCake>& cakes, float x, bool firstRow, std::vector<BotCake>& after);
};

// Adds to `view` what the bot sees of the hazards: flames (with the windows in
// which they burn) and the sweeping rows' motion.
void seeHazards(eng::World& world, BotView& view);

}  // namespace app

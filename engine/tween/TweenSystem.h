#pragma once
// Runs every tween of a World, once per frame right after the component
// updates, so a tween made during an update takes its first step that same
// frame. Tweens made during the tween pass itself (from a callback) take
// their first step on the next frame.
//
// One update with d = scaled frame time x timeScale (nothing at all when
// |d| < 1e-6, so time scale 0 freezes every tween):
//   1. delay: accumulate d; below the delay, stop; the surplus goes on
//   2. startup, first update past the delay: read the start value; a
//      relative end is start + by; onStart
//   3. position += d; each whole duration passed finishes a loop; after the
//      final loop the position stays exactly at the end
//   4. evaluate the current leg: a yoyo's odd legs run backwards, an
//      incremental tween's start moves on by one change per finished leg
//   5. onUpdate; onStepComplete per loop finished now; onComplete after the
//      final loop (never for endless ones); then the tween is gone
// A zero-duration tween writes its end value on its first update past the
// delay and finishes all its loops there (an endless one finishes one loop per
// update and never completes).
// A tween whose target was destroyed stops on its next update without any
// callback. Deactivated targets keep being tweened.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace eng {

struct TweenState;

class TweenSystem final : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    float timeScale = 1;  // = 1, multiplies the scaled frame time of every tween; negative reads as 0

    // Starts a tween of `value` lasting `duration` seconds per loop. With a
    // target it stops once the target is destroyed and is found by kill().
    Tween add(std::unique_ptr<TweenValue> value, float duration, const Object* target = nullptr);

    void afterUpdate(World& world) override;
    // One tween pass with `dt` scaled seconds (the World calls it; tests and tools may too).
    void update(float dt);

    // Kills every tween whose target is `target`; a GameObject and its Transform
    // count as one target. Returns how many were killed.
    int kill(const Object& target, bool complete = false);
    void killAll(bool complete = false);
    bool isTweening(const Object& target) const;
    std::size_t activeCount() const;

    // Used by handles: ends a tween at once at its end value and runs onComplete.
    static void complete(TweenState& state);

private:
    static bool advance(TweenState& state, float d);  // false when its target was found dead
    void sweep();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    int busy_ = 0;  // > 0 while a pass or a kill walks the list: removal waits for it
};

}  // namespace eng

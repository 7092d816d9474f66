/*
 * Notes hashes of the game state at the end of frames, or compares them with noted ones. record
 * and verify each reset the object and take the world's present frame and unscaled time as zero,
 * so both modes number frames the same way; afterLateUpdate then does the work of the chosen mode.
 */
#include "app/StateCheckpoints.h"

#include <cmath>
#include <cstdio>

#include "app/StateHash.h"
#include "engine/core/Time.h"

namespace app {

void StateCheckpoints::record(const eng::World& world) {
    *this = StateCheckpoints();
    mode_ = Mode::Record;
    baseFrame_ = world.time().frameCount;
    baseTime_ = world.time().unscaledTime;
}

void StateCheckpoints::verify(const eng::World& world, std::vector<eng::ScriptCheck> expected) {
    *this = StateCheckpoints();
    mode_ = Mode::Verify;
    baseFrame_ = world.time().frameCount;
    baseTime_ = world.time().unscaledTime;
    checks_ = std::move(expected);
}

void StateCheckpoints::afterLateUpdate(eng::World& world) {
    const std::uint64_t frame = world.time().frameCount - baseFrame_;
    if (mode_ == Mode::Record) {
        // The epsilon lets a summed time that ends a hair short of a whole second count as having
        // reached it.
        const double elapsed = world.time().unscaledTime - baseTime_ + eng::kTimeEpsilon;
        // A frame that reaches the due second is noted under that second, not its own time: with 2
        // due, a frame at 4.3 is noted as 2, and 5 is due next.
        eng::ScriptCheck now{frame, elapsed >= nextSecond_ ? nextSecond_ : elapsed,
                             StateHash::text(gameStateHash(world))};
        if (elapsed >= nextSecond_) {
            checks_.push_back(now);
            nextSecond_ = std::floor(elapsed) + 1;  // a frame longer than a second notes once
        }
        last_ = std::move(now);
        return;
    }
    if (mode_ != Mode::Verify || mismatch_) return;
    while (next_ < checks_.size() && checks_[next_].frame < frame) ++next_;  // frames the loop never ran
    // Checks are compared on their exact frame only, and next_ never goes back, so the expected
    // list must be in ascending frame order.
    if (next_ >= checks_.size() || checks_[next_].frame != frame) return;
    const eng::ScriptCheck& expected = checks_[next_++];
    const std::string got = StateHash::text(gameStateHash(world));
    if (got == expected.value)
        ++matched_;
    else
        mismatch_ = Mismatch{frame, expected.seconds, expected.value, got};
}

std::vector<eng::ScriptCheck> StateCheckpoints::recorded() const {
    if (mode_ != Mode::Record) return {};
    std::vector<eng::ScriptCheck> out = checks_;
    // The frame test keeps a last frame that was itself noted from being listed twice.
    if (last_ && (out.empty() || out.back().frame != last_->frame)) {
        eng::ScriptCheck end = *last_;
        end.seconds = std::round(end.seconds * 1000) / 1000;  // a readable time in the file
        out.push_back(end);
    }
    return out;
}

std::string StateCheckpoints::describe(const Mismatch& m) {
    char at[64];
    std::snprintf(at, sizeof at, "%g s (frame %llu)", m.seconds, static_cast<unsigned long long>(m.frame));
    return std::string("the game state at ") + at + " differs from the recording: expected " + m.expected +
           ", got " + m.got;
}

}  // namespace app

#pragma once
// The state hash at the end of frames: while recording, noted once a second
// of frame time (the --seconds clock, unscaled, counted from the recording's
// frame 1); while replaying, recomputed at the frames the recording noted and
// compared. The first difference is kept, and the frame loop stops on it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"

namespace app {

class StateCheckpoints final : public eng::WorldSystem {
public:
    struct Mismatch {
        std::uint64_t frame = 0;
        double seconds = 0;
        std::string expected, got;
    };

    // Frame 1 is the next frame, as for the input recording.
    void record(const eng::World& world);
    void verify(const eng::World& world, std::vector<eng::ScriptCheck> expected);

    void afterLateUpdate(eng::World& world) override;

    // What a recording saves: the checks noted, plus the last frame's when it fell between seconds.
    std::vector<eng::ScriptCheck> recorded() const;
    const std::optional<Mismatch>& mismatch() const { return mismatch_; }
    // Checks compared and found equal so far.
    std::size_t matched() const { return matched_; }
    // "the game state at 12 s (frame 720) differs from the recording: expected …, got …"
    static std::string describe(const Mismatch& m);

private:
    enum class Mode { Off, Record, Verify };
    Mode mode_ = Mode::Off;
    std::uint64_t baseFrame_ = 0;
    double baseTime_ = 0;
    double nextSecond_ = 1;
    std::vector<eng::ScriptCheck> checks_;  // noted, or expected
    std::optional<eng::ScriptCheck> last_;  // recording: the latest frame's state
    std::size_t next_ = 0;                  // verifying: the next expected check
    std::size_t matched_ = 0;
    std::optional<Mismatch> mismatch_;
};

}  // namespace app

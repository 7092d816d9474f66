#pragma once
// What every frame loop shares: recording and replaying input, the frame
// time a replay dictates, and when the loop ends (the game quits, --frames or
// --seconds is reached, the replay's last frame has run, or the replayed
// state has left the recorded one).
//
//   FrontendRun run(world, options);
//   if (int failed = run.begin()) return failed;
//   while (!run.over()) { world.step(run.frameTime(elapsed)); ... }
//   return run.end();
#include <cstdint>
#include <optional>
#include <string>

#include "app/InputRecorder.h"
#include "app/Options.h"
#include "app/StateCheckpoints.h"
#include "engine/core/World.h"

namespace app {

class FrontendRun {
public:
    // Frames a headless run lasts when nothing else bounds it: one minute of play.
    static constexpr int kDefaultHeadlessFrames = 3600;
    // With --levels, game seconds an attempt may last before the run gives up on it.
    static constexpr double kLevelTimeLimit = 600;
    // With --levels N, the run gives up after this many attempts per level asked for.
    static constexpr int kAttemptsPerLevel = 5;
    // Exit code of a replay whose state hash differed from the recording's.
    static constexpr int kStateMismatch = 3;

    FrontendRun(eng::World& world, const Options& options);

    // Loads and starts the replay (a bad file: exit code 2), starts the
    // recording (an unwritable file: exit code 1). 0 when the loop may run;
    // otherwise the message has been printed.
    int begin();
    // `boundByDefault`: without --frames, --seconds or a replay, stop after kDefaultHeadlessFrames.
    void setDefaultBound(bool boundByDefault) { boundByDefault_ = boundByDefault; }

    // Seconds the coming frame lasts: the recorded time during a replay, else `live`.
    float frameTime(float live) const;
    // Checked after each frame.
    bool over() const;
    // Why the loop ended, for messages ("the replay ended", "120 frames"...).
    std::string stopReason() const;
    // Saves the recording: 0, or 1 when it could not be written (message printed);
    // kStateMismatch when the replay left the recorded state (message printed).
    int end();
    // The first state difference of the replay; null while there is none.
    const StateCheckpoints::Mismatch* stateMismatch() const;

    const InputReplay* replay() const { return replay_ ? &*replay_ : nullptr; }
    std::uint64_t framesRun() const;

private:
    eng::World& world_;
    const Options& options_;
    std::optional<InputReplay> replay_;
    InputRecorder recorder_;
    std::uint64_t baseFrame_ = 0;
    double baseTime_ = 0;  // unscaled seconds when the loop began
    bool boundByDefault_ = false;
    bool ended_ = false;
};

}  // namespace app

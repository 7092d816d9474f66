/*
 * Holds the bookkeeping around a frame loop: begin() takes the baselines and starts replay and
 * recording, stopReason() is asked after each frame, and end() settles the exit code. The stop
 * tests run in a fixed order and the first that holds supplies the text; an empty text means carry
 * on. A difference in the replayed state both stops the loop and decides the exit code.
 */
#include "app/FrontendRun.h"

#include <algorithm>
#include <cstdio>

#include "app/ContentProblemsScreen.h"
#include "app/LevelLog.h"
#include "app/StateCheckpoints.h"
#include "engine/core/Time.h"
#include "game/flow/ContentProblems.h"

namespace app {

FrontendRun::FrontendRun(eng::World& world, const Options& options) : world_(world), options_(options) {}

int FrontendRun::begin() {
    // Frames and seconds are measured from here, so whatever the world ran before the loop does
    // not use up the limits.
    baseFrame_ = world_.time().frameCount;
    baseTime_ = world_.time().unscaledTime;
    std::string error;
    if (!options_.replayFile.empty()) {
        replay_ = InputReplay::load(options_.replayFile, error);
        if (!replay_) {
            std::fprintf(stderr, "sugarline: cannot replay: %s\n", error.c_str());
            return 2;
        }
        // Differing options only produce warnings; the replay still starts.
        for (const std::string& m : replay_->mismatches(options_))
            std::fprintf(stderr, "sugarline: warning: replay of '%s': %s; the run may play out differently\n",
                         options_.replayFile.c_str(), m.c_str());
        replay_->start(world_);
    }
    if (!options_.recordFile.empty() && !recorder_.start(world_, options_, options_.recordFile, error)) {
        std::fprintf(stderr, "sugarline: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

float FrontendRun::frameTime(float live) const { return replay_ ? replay_->frameTime(world_, live) : live; }

std::uint64_t FrontendRun::framesRun() const { return world_.time().frameCount - baseFrame_; }

bool FrontendRun::over() const { return !stopReason().empty(); }

std::string FrontendRun::stopReason() const {
    if (world_.quitRequested()) return "the game quit";
    // Tested before the frame and time limits, so a difference found on the last allowed frame is
    // still the reason given.
    if (const StateCheckpoints::Mismatch* m = stateMismatch()) {
        char text[64];
        std::snprintf(text, sizeof text, "the state differs from the recording at %g s", m->seconds);
        return text;
    }
    if (options_.frames && framesRun() >= static_cast<std::uint64_t>(*options_.frames))
        return std::to_string(*options_.frames) + " frames";
    // Summed frame times can land a hair under the limit; the epsilon keeps that from costing one
    // more frame.
    if (options_.seconds && world_.time().unscaledTime - baseTime_ + eng::kTimeEpsilon >= *options_.seconds)
    {
        char text[48];
        std::snprintf(text, sizeof text, "%g seconds", *options_.seconds);
        return text;
    }
    if (replay_ && replay_->finished(world_)) return "the replay ended";
    // The problems screen itself runs until the window is closed.
    if (!game::ContentProblems::all().empty() && world_.sceneName() != kContentProblemsScene)
        return "the game's content has problems";
    if (options_.levels) {
        if (const LevelLog* log = world_.system<LevelLog>()) {
            const auto& ended = log->ended();
            const auto completed = std::count_if(ended.begin(), ended.end(),
                                                 [](const LevelOutcome& l) { return l.state == "complete"; });
            // With --levels 3 the run stops at three completed levels, or once 15 attempts have
            // ended. Completion is tested first, so a 15th attempt that completes the third level
            // counts as completed.
            if (completed >= *options_.levels)
                return std::to_string(*options_.levels) + (*options_.levels == 1 ? " level" : " levels") + " completed";
            if (static_cast<int>(ended.size()) >= kAttemptsPerLevel * *options_.levels)
                return std::to_string(ended.size()) + " attempts for " + std::to_string(*options_.levels) + " levels";
            // Covers the attempt still being played, which is not in the ended list and would
            // otherwise hold the run open.
            if (log->current().seconds > kLevelTimeLimit)
                return "level " + std::to_string(log->current().level) + " did not end within " +
                       std::to_string(static_cast<int>(kLevelTimeLimit)) + " s";
        }
    }
    // The fallback yields to any explicit bound: a run with --seconds 120 is not cut at 3600
    // frames.
    if (boundByDefault_ && !options_.frames && !options_.seconds && !options_.levels && !replay_ &&
        framesRun() >= static_cast<std::uint64_t>(kDefaultHeadlessFrames))
        return std::to_string(kDefaultHeadlessFrames) + " frames";
    return {};
}

const StateCheckpoints::Mismatch* FrontendRun::stateMismatch() const {
    // Null has three causes here: no replay, no checkpoint system in the world, or no difference
    // so far.
    if (!replay_) return nullptr;
    const auto* checks = world_.system<StateCheckpoints>();
    return checks && checks->mismatch() ? &*checks->mismatch() : nullptr;
}

int FrontendRun::end() {
    // A second call does nothing and returns 0, so the exit code to keep is that of the first
    // call.
    if (ended_) return 0;
    ended_ = true;
    if (const StateCheckpoints::Mismatch* m = stateMismatch()) {
        std::fprintf(stderr, "sugarline: replay of '%s': %s\n", options_.replayFile.c_str(),
                     StateCheckpoints::describe(*m).c_str());
        // Returns before the recorder saves, so a replay that left the recorded state writes no
        // new recording here.
        return kStateMismatch;
    }
    std::string error;
    if (!recorder_.save(world_, error)) {
        std::fprintf(stderr, "sugarline: the input recording was not saved: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app

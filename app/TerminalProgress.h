#pragma once
// The one-line progress display of a run without a display: level, distance
// to the finish line, cakes on the stack and coins, rewritten in place a few
// times a second when stdout is a terminal, then one summary line at the end.
// Log lines printed meanwhile clear the progress line first, so they never
// land in the middle of it.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

// What the display shows, read from the game scene.
struct ProgressFacts {
    int level = 1;                          // the level the player sees (1-based)
    std::optional<float> distanceToFinish;  // world units along the track; none before the layout is in
    int cakes = 0;                          // on the stack, the main cake included; 0 without a runner
    int coins = 0;
    std::string state = "menu";             // as the report names it: menu, running, failed, finished, complete
    double seconds = 0;                     // game time
};

ProgressFacts readProgress(eng::World& world);
// "level 3 | finish in 42 m | cakes 5 | coins 120 | running | 12.5 s"
std::string formatProgress(const ProgressFacts& facts);

// Outcomes seen over a run, counted when the state changes into them.
struct ProgressTally {
    int completed = 0;  // levels completed
    int failed = 0;     // attempts failed
    void observe(const std::string& previousState, const std::string& state);
};

// "run over: level 4 reached, 2 levels completed, 1 failed, cakes 3, coins 240, 61.0 s"
std::string formatSummary(const ProgressFacts& last, const ProgressTally& tally);

class TerminalProgress {
public:
    // `live`: rewrite the line as the run goes (stdout is a terminal); the
    // summary is printed either way.
    TerminalProgress(std::FILE* out, bool live);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    static bool stdoutIsTerminal();

    // After every frame: tallies outcomes, redraws the line at most ten times a second.
    void update(eng::World& world);
    // Clears the line and prints the summary.
    void finish(eng::World& world);

private:
    void draw(const std::string& line);
    void clear();

    std::FILE* out_;
    bool live_;
    bool finished_ = false;
    std::string shown_;  // the line on the terminal now, empty when none
    std::string lastState_ = "menu";
    ProgressTally tally_;
    std::chrono::steady_clock::time_point lastDraw_{};
    eng::log::Sink previousSink_;
};

}  // namespace app

#pragma once
// What the command line asks of a run of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool headlessForced = false;  // --headless given (rather than chosen for lack of a display)
    std::optional<int> frames;     // stop after this many frames
    std::optional<double> seconds; // stop after this much frame time (summed, whatever the time scale)
    std::uint64_t seed = 1;
    std::string dataDir;           // empty: $XDG_DATA_HOME/sugarline
    std::string contentDir;        // empty: found next to the program or in the source tree
    float frameTime = 1.0f / 60;   // headless fixed frame time, seconds
    bool autoplay = false;
    // Start at the splash scene (terms, consent, loading) as the shipped game does;
    // the command line turns it on unless --skip-splash. Off here, so sessions made
    // in code (tests, benchmarks) start in the game scene unless they ask.
    bool splash = false;
    std::string consent = "required";  // what the consent service finds before the player answers:
                                       // undetermined | not-required | required
    std::optional<int> level;      // start at this level index
    bool saveLevel = false;        // --save: keep the place --level gave as the saved progress
    std::optional<int> levels;     // stop once this many levels are completed
    std::vector<std::string> remote;  // KEY=VALUE remote configuration overrides
    std::string ads = "always";       // always | never | flaky
    std::string reportFile;
    std::string recordFile;
    std::string replayFile;
    std::string screenshotFile;
    std::string device;            // low | mid | high; empty: this machine
    int windowWidth = 720, windowHeight = 1280;
    bool fullscreen = false;
    bool vsync = true;
    int benchFrames = 0;
    std::optional<float> renderScale;  // of the 3D scene in a window; none: the window's default
    bool quiet = false;
    float botSkill = 1;            // 0..1: how well the --autoplay bot plays
    bool ackWrites = false;        // --ack-writes: print each preferences write and its commit
    bool measureMemory = false;    // --memory: the process's memory at each level's end

    // Designer tools instead of a game run.
    bool balance = false;              // --balance: play levels many times and print a table
    int balanceRuns = 10;              // --runs: plays per level
    int balanceJobs = 0;               // --jobs: runs at once; 0: one per core
    std::vector<int> balanceLevels;    // level indices; empty: every level
    bool json = false;                 // --json: the table as JSON
    bool balanceMarkdown = false;      // --markdown: the four-setting report of content/BALANCE.md
    std::optional<std::string> checkLevels;      // --check-levels [DIR]; empty string: the content folder
    std::optional<std::string> analyticsReport;  // --analytics-report [FILE]; empty: the data folder's log
    std::string plotFile = "completion.png";     // --plot: the completion-rate picture of the report
    std::optional<std::string> layoutGates;  // --layout-gates FILE: line up the gates of a level file
    std::string layoutObject;                // --layout-object NAME: only the rows on objects of this name
    bool guides = false;                     // --guides: draw the trigger guides in the window (G toggles)
    long long clockOffsetSeconds = 0;  // = 0, added to the device's wall clock (gift timers, daily rewards)
};

// Runs the game as the options say; returns the process exit code.
int run(const Options& options);

}  // namespace app

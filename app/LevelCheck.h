#pragma once
// sugarline --check-levels: loads the level list, every level and every template
// of a content folder and names each problem a designer must mend, with its file,
// line and JSON pointer: a file that does not load (an unknown template among
// them), a level file missing from the list, trigger volumes that overlap or lie
// off the road, a loose cake that no fill and bake follow, a level without a
// finish line or without its ending.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

struct LevelProblem {
    std::string file;     // relative to the content folder
    int line = 0;         // 1-based; 0 when unknown
    std::string pointer;  // JSON pointer of the offending value
    std::string message;

    std::string text() const;  // "levels/L1.json:12: /children/3: ..."
};

struct LevelCheckLimits {
    float roadHalfWidth = 2.2f;  // the runner's lateral range (PlayerMovement RampWidth of the game scene)
    float cakeHalfWidth = 0.3f;  // half width of a cake's trigger
};

std::vector<LevelProblem> checkLevels(const std::filesystem::path& content, const LevelCheckLimits& limits = {});

// Entries of the content's level list; 0 when it cannot be read.
int levelCount(const std::filesystem::path& content);

// The --check-levels command: prints each problem and a summary; 0 when there is none, else 1.
int runLevelCheck(const std::string& dir, const Options& options);

}  // namespace app

#pragma once
// sugarline --balance: plays each level N times with the bot, each play a
// headless run of this same program in a process of its own (the game keeps
// process-wide state, so one world per thread would not do), as many at once as
// the machine has cores, and prints per level how often it was finished, the
// cakes delivered, the coins paid, the spoiled cakes, the seconds it took and the
// seeds of the runs that failed, so a failure can be replayed with --seed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Json.h"

namespace app {

// The first attempt of one seeded play of a level.
struct BalancePlay {
    std::uint64_t seed = 0;
    bool finished = false;
    std::string reason;  // of a failure, or what went wrong with the run
    int coins = 0, cakesDelivered = 0, cakesSpoiled = 0;
    double seconds = 0;
    double runSeconds = 0;  // first touch to the finish line; 0 when the run never got there
};

struct BalanceRow {
    int level = 0;  // index into the level list, as --level takes it
    int runs = 0, finished = 0;
    double cakesMean = 0;
    int cakesMin = 0;
    double coinsMean = 0, spoiledMean = 0, secondsMean = 0;
    double runSecondsMean = 0;  // over the runs that reached the finish line; 0 when none did
    std::vector<std::uint64_t> failedSeeds;

    double finishRate() const { return runs ? static_cast<double>(finished) / runs : 0; }
    nlohmann::json toJson() const;
};

// Reads the play from the report a run wrote (its first attempt at `level`).
BalancePlay playFromReport(const nlohmann::json& report, int level, std::uint64_t seed);
BalanceRow summarise(int level, const std::vector<BalancePlay>& plays);
std::string formatTable(const std::vector<BalanceRow>& rows);

// The bot skill the report calls casual: it looks less far, reacts late and
// now and then takes a bad gate for a good one.
inline constexpr float kCasualSkill = 0.5f;

struct BalanceTable {
    std::string title;
    std::vector<BalanceRow> rows;
};

// "LvlDif=" followed by `levels` copies of the digit: every level at that difficulty.
std::string remoteDifficulty(char digit, int levels);
// The names of the level list's entries, in order ("L1", "L2", ...).
std::vector<std::string> levelNames(const std::filesystem::path& content);
// The Markdown report of --balance --markdown: one table per setting, rows named after the levels.
std::string formatReport(const std::vector<std::string>& names, const std::vector<BalanceTable>& tables,
                         const std::string& command);

// The --balance command; 0 when every level was finished at least once, else 1.
// With --markdown it prints the report of four settings instead: full skill,
// casual, and casual with the remote difficulty string all 0 and all 9.
int runBalance(const Options& options, const char* argv0);

}  // namespace app

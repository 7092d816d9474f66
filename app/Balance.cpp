#include "app/Balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/GameSession.h"
#include "app/LevelCheck.h"
#include "engine/prefs/SqlitePrefs.h"

extern char** environ;

namespace app {

namespace fs = std::filesystem;

nlohmann::json BalanceRow::toJson() const {
    return {{"level", level},         {"runs", runs},           {"finished", finished},
            {"finishRate", finishRate()}, {"cakesMean", cakesMean}, {"cakesMin", cakesMin},
            {"coinsMean", coinsMean}, {"spoiledMean", spoiledMean}, {"secondsMean", secondsMean}, {"runSecondsMean", runSecondsMean},
            {"failedSeeds", failedSeeds}};
}

BalancePlay playFromReport(const nlohmann::json& report, int level, std::uint64_t seed) {
    BalancePlay play;
    play.seed = seed;
    play.reason = "no attempt in the report";
    if (!report.is_object() || !report.contains("levels")) return play;
    for (const auto& a : report["levels"]) {
        if (a.value("levelIndex", -1) != level) continue;
        play.finished = a.value("state", "") == "complete";
        play.reason = play.finished ? "" : a.value("reason", a.value("state", ""));
        play.coins = a.value("coins", 0);
        play.cakesDelivered = a.value("cakesDelivered", 0);
        play.cakesSpoiled = a.value("cakesSpoiled", 0);
        play.seconds = a.value("seconds", 0.0);
        play.runSeconds = a.value("runSeconds", 0.0);
        break;
    }
    return play;
}

BalanceRow summarise(int level, const std::vector<BalancePlay>& plays) {
    BalanceRow row;
    row.level = level;
    row.runs = static_cast<int>(plays.size());
    row.cakesMin = plays.empty() ? 0 : plays.front().cakesDelivered;
    int reachedFinish = 0;
    for (const BalancePlay& p : plays) {
        if (p.finished)
            ++row.finished;
        else
            row.failedSeeds.push_back(p.seed);
        row.cakesMean += p.cakesDelivered;
        row.cakesMin = std::min(row.cakesMin, p.cakesDelivered);
        row.coinsMean += p.coins;
        row.spoiledMean += p.cakesSpoiled;
        row.secondsMean += p.seconds;
        if (p.runSeconds > 0) {
            row.runSecondsMean += p.runSeconds;
            ++reachedFinish;
        }
    }
    if (reachedFinish > 0) row.runSecondsMean /= reachedFinish;
    if (row.runs > 0) {
        const double n = row.runs;
        row.cakesMean /= n;
        row.coinsMean /= n;
        row.spoiledMean /= n;
        row.secondsMean /= n;
    }
    return row;
}

namespace {

// "-", or the seeds of the failed runs, space-separated.
std::string failedSeedList(const BalanceRow& r) {
    if (r.failedSeeds.empty()) return "-";
    std::string out;
    for (std::size_t i = 0; i < r.failedSeeds.size(); ++i) out += (i ? " " : "") + std::to_string(r.failedSeeds[i]);
    return out;
}

}  // namespace

std::string formatTable(const std::vector<BalanceRow>& rows) {
    std::string out = "level  runs  finished  cakes mean  cakes min  coins  spoiled  seconds  failed seeds\n";
    for (const BalanceRow& r : rows) {
        char line[160];
        std::snprintf(line, sizeof line, "%5d  %4d  %7.0f%%  %10.1f  %9d  %5.0f  %7.2f  %7.1f  ", r.level, r.runs,
                      100 * r.finishRate(), r.cakesMean, r.cakesMin, r.coinsMean, r.spoiledMean, r.secondsMean);
        out += std::string(line) + failedSeedList(r) + "\n";
    }
    return out;
}

namespace {

struct Job {
    int level = 0;
    std::uint64_t seed = 0;
    fs::path dir;
    pid_t pid = -1;
};

// One configuration of the bot and the remote settings that the levels are played with.
struct Setting {
    float skill = 1;
    std::vector<std::string> remote;  // KEY=VALUE
    // The "LvlDif" string already in the store, as for a player whose earlier
    // session fetched it: the game reads the remote string only when a scene is
    // created, and a fresh fetch arrives after the first one.
    std::string storedDifficulty;
};

pid_t start(const std::string& program, const Job& job, const Options& o, const Setting& setting,
            const fs::path& content) {
    std::vector<std::string> args = {program,
                                     "--headless",
                                     "--autoplay",
                                     "--skip-splash",
                                     "--quiet",
                                     "--content",
                                     content.string(),
                                     "--data-dir",
                                     (job.dir / "data").string(),
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--level",
                                     std::to_string(job.level),
                                     "--levels",
                                     "1",
                                     "--bot-skill",
                                     std::to_string(setting.skill),
                                     "--frame-time",
                                     std::to_string(o.frameTime),
                                     "--report",
                                     (job.dir / "report.json").string()};
    for (const std::string& r : setting.remote) {
        args.push_back("--remote");
        args.push_back(r);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The runs' own output would drown the table; their reports say what happened.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (job.dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Plays every level of `levels` o.balanceRuns times with one setting; a row per level, in order.
std::vector<BalanceRow> playLevels(const Options& o, const std::string& program, const fs::path& content,
                                   const std::vector<int>& levels, const Setting& setting) {
    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / ("sugarline-balance-" + std::to_string(::getpid()));
    std::vector<Job> queue;
    for (int l : levels)
        for (int r = 0; r < o.balanceRuns; ++r) {
            Job j;
            j.level = l;
            j.seed = o.seed + static_cast<std::uint64_t>(r);
            j.dir = work / ("L" + std::to_string(l) + "-" + std::to_string(j.seed));
            fs::create_directories(j.dir, ec);
            queue.push_back(j);
        }
    const std::size_t parallel =
        o.balanceJobs > 0 ? static_cast<std::size_t>(o.balanceJobs) : std::max(1u, std::thread::hardware_concurrency());
    std::map<pid_t, Job> running;
    std::map<int, std::vector<BalancePlay>> plays;
    std::size_t next = 0;
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && running.size() < parallel) {
            Job j = queue[next++];
            if (!setting.storedDifficulty.empty())
                eng::SqlitePrefs::openPrefs(j.dir / "data")->setString("LvlDif", setting.storedDifficulty);
            j.pid = start(program, j, o, setting, content);
            if (j.pid < 0) {
                plays[j.level].push_back({j.seed, false, "could not start the run"});
                continue;
            }
            running[j.pid] = j;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        auto it = running.find(done);
        if (it == running.end()) continue;
        const Job j = it->second;
        running.erase(it);
        std::ifstream in(j.dir / "report.json");
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        BalancePlay play = playFromReport(report.is_discarded() ? nlohmann::json() : report, j.level, j.seed);
        if (report.is_discarded()) play.reason = "the run wrote no report (exit status " + std::to_string(status) + ")";
        plays[j.level].push_back(play);
    }
    fs::remove_all(work, ec);

    std::vector<BalanceRow> rows;
    for (int l : levels) {
        auto& p = plays[l];
        std::sort(p.begin(), p.end(), [](const BalancePlay& a, const BalancePlay& b) { return a.seed < b.seed; });
        rows.push_back(summarise(l, p));
    }
    return rows;
}

}  // namespace

std::vector<std::string> levelNames(const fs::path& content) {
    std::ifstream in(content / "levels/levels.json");
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false, true);
    std::vector<std::string> names;
    if (list.is_object() && list.contains("children") && list["children"].is_array())
        for (const auto& c : list["children"]) names.push_back(c.is_object() ? c.value("name", "?") : "?");
    return names;
}

std::string remoteDifficulty(char digit, int levels) {
    return "LvlDif=" + std::string(static_cast<std::size_t>(std::max(levels, 0)), digit);
}

std::string formatReport(const std::vector<std::string>& names, const std::vector<BalanceTable>& tables,
                         const std::string& command) {
    std::string out = "# Balance\n\nGenerated by `" + command +
                      "` (from the repository root, after a build); do not edit by hand.\n\n"
                      "Each level is played by the bot from a fresh data folder, once per seed; a run counts as "
                      "finished when the level is completed on its first attempt. Run seconds go from the first "
                      "touch to the finish line (over the runs that got there); seconds from the scene's start to "
                      "the end of the level, menu, customer ending and reward screen included.\n";
    for (const BalanceTable& t : tables) {
        out += "\n## " + t.title + "\n\n";
        out += "| level | finished | cakes mean | cakes min | coins | spoiled | run seconds | seconds | failed seeds |\n";
        out += "|---|---|---|---|---|---|---|---|---|\n";
        for (const BalanceRow& r : t.rows) {
            const std::string name =
                r.level >= 0 && r.level < static_cast<int>(names.size()) ? names[r.level] : std::to_string(r.level);
            char line[200];
            std::snprintf(line, sizeof line, "| %s | %.0f%% of %d | %.1f | %d | %.0f | %.2f | %.1f | %.1f | ",
                          name.c_str(), 100 * r.finishRate(), r.runs, r.cakesMean, r.cakesMin, r.coinsMean,
                          r.spoiledMean, r.runSecondsMean, r.secondsMean);
            out += std::string(line) + failedSeedList(r) + " |\n";
        }
    }
    return out;
}

int runBalance(const Options& o, const char* argv0) {
    const fs::path content = GameSession::findContent(o);
    const int count = levelCount(content);
    if (count <= 0) {
        std::fprintf(stderr, "sugarline: --balance: no level list in the content folder '%s'\n", content.c_str());
        return 1;
    }
    std::vector<int> levels = o.balanceLevels;
    if (levels.empty())
        for (int i = 0; i < count; ++i) levels.push_back(i);
    for (int l : levels)
        if (l >= count) {
            std::fprintf(stderr, "sugarline: --balance: level %d is past the list (0..%d)\n", l, count - 1);
            return 2;
        }
    std::error_code ec;
    std::string program = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec) program = argv0;

    if (o.balanceMarkdown) {
        // The committed report: full skill, casual, and casual with the remote difficulty at each end.
        const std::vector<std::pair<std::string, Setting>> settings = {
            {"Full skill (bot skill 1)", {1, o.remote, ""}},
            {"Casual (bot skill " + std::to_string(kCasualSkill).substr(0, 3) + ")", {kCasualSkill, o.remote, ""}},
            {"Casual, remote difficulty \"" + std::string(static_cast<std::size_t>(count), '0') + "\" (LvlDif)",
             {kCasualSkill, {remoteDifficulty('0', count)}, std::string(static_cast<std::size_t>(count), '0')}},
            {"Casual, remote difficulty \"" + std::string(static_cast<std::size_t>(count), '9') + "\" (LvlDif)",
             {kCasualSkill, {remoteDifficulty('9', count)}, std::string(static_cast<std::size_t>(count), '9')}}};
        std::vector<BalanceTable> tables;
        for (const auto& [title, setting] : settings) tables.push_back({title, playLevels(o, program, content, levels, setting)});
        const std::string command = "build/app/sugarline --balance --markdown --runs " + std::to_string(o.balanceRuns) +
                                    " --seed " + std::to_string(o.seed) + " > content/BALANCE.md";
        std::printf("%s", formatReport(levelNames(content), tables, command).c_str());
        return 0;
    }

    const std::vector<BalanceRow> rows = playLevels(o, program, content, levels, {o.botSkill, o.remote, ""});
    bool everyLevelFinished = true;
    for (const BalanceRow& r : rows)
        if (r.finished == 0) everyLevelFinished = false;
    if (o.json) {
        nlohmann::json j = nlohmann::json::array();
        for (const BalanceRow& r : rows) j.push_back(r.toJson());
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        std::printf("%s", formatTable(rows).c_str());
    }
    if (!everyLevelFinished)
        std::fprintf(stderr, "sugarline: --balance: a level was never finished by the bot (skill %.2f)\n", o.botSkill);
    return everyLevelFinished ? 0 : 1;
}

}  // namespace app

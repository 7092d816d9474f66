// sugarline: parses the command line and hands over to app::run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/AnalyticsReport.h"
#include "app/AppVersion.h"
#include "app/Balance.h"
#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "app/LayoutGates.h"
#include "app/LevelCheck.h"
#include "app/Options.h"
#include "game/services/LocalClock.h"

namespace {

// A variable that is set but empty counts as unset. SDL_VIDEODRIVER alone is enough, so a run that
// names its SDL driver still gets to try for a window without DISPLAY or WAYLAND_DISPLAY.
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

// A number within [lo, hi] (whole when `whole`), with a one-line message that
// names the bounds plainly.
CLI::Validator numberCheck(double lo, double hi, bool whole) {
    // CLI11 runs this on the option's text while parsing: an empty result accepts the value, and
    // any other string is the error message. The bounds are captured by value because the
    // validator outlives this call.
    return CLI::Validator(
        [lo, hi, whole](std::string& value) -> std::string {
            std::size_t used = 0;
            double n = 0;
            try {
                // Both functions stop at the first character they cannot use and report how many
                // they read, so "12abc" gives used = 2 against a size of 5 and is refused below.
                // Text without a number and numbers too large for the type both throw, and end in
                // the same message.
                n = whole ? static_cast<double>(std::stoll(value, &used)) : std::stod(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != value.size())
                return std::string(whole ? "expected a whole number" : "expected a number") + ", got '" + value + "'";
            // Negated so that "nan", which std::stod accepts, fails as well: every comparison with
            // NaN is false.
            if (!(n >= lo && n <= hi)) {
                char range[96];
                // %.0f keeps whole bounds readable, where %g would print 100000000 as 1e+08. A
                // long value is cut off at the buffer's size.
                std::snprintf(range, sizeof range, whole ? "expected %.0f to %.0f, got %s" : "expected %g to %g, got %s",
                              lo, hi, value.c_str());
                return range;
            }
            return "";
        },
        whole ? "INT" : "NUMBER");
}

CLI::Validator wholeNumber(double lo, double hi) { return numberCheck(lo, hi, true); }
CLI::Validator numberIn(double lo, double hi) { return numberCheck(lo, hi, false); }

}  // namespace

// Fills the options, then runs either one of the standalone tools or the game. A command line that
// is refused returns 2; after that the exit code is the one given by the function that was chosen.
int main(int argc, char** argv) {
    app::Options o;
    CLI::App cli{"Sugarline: carry a line of cakes down the track, decorate them and hand them to the customers."};
    cli.set_version_flag("--version", std::string("sugarline ") + app::versionString());
    // Kept apart from o.headless, which is worked out at the end from this flag and from whether a
    // display was found.
    cli.add_flag("--headless", o.headlessForced, "Run without a window at a fixed frame time");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(wholeNumber(1, 100000000));
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of frame time")->check(numberIn(0.001, 1e7));
    // The upper bound stays just under the largest signed 64-bit number, about 9.22e18, so
    // std::stoll can read every seed in the range.
    cli.add_option("--seed", o.seed, "Seed of the random generator (default 1)")
        ->check(wholeNumber(0, 9.2e18));
    cli.add_option("--data-dir", o.dataDir, "Where saves, analytics and remote configuration live");
    cli.add_option("--content", o.contentDir, "Folder of the game's content files");
    cli.add_option("--frame-time", o.frameTime, "Headless frame time in seconds (default 1/60)")
        ->check(numberIn(0.001, 0.5));
    cli.add_flag("--autoplay", o.autoplay, "Let a bot play (from the splash, it accepts the terms and answers the consent form)");
    bool skipSplash = false;
    cli.add_flag("--skip-splash", skipSplash, "Start in the game scene, without the splash (tests, benchmarks)");
    cli.add_option("--level", o.level, "Start at this level (0-based index into the level list)")
        ->check(wholeNumber(0, 100000));
    cli.add_flag("--save", o.saveLevel, "With --level: keep that level as the saved progress (otherwise it is put back)");
    cli.add_option("--levels", o.levels, "Play until N levels are completed; the report lists every attempt")
        ->check(wholeNumber(1, 100000));
    cli.add_option("--remote", o.remote, "Remote configuration value KEY=VALUE (repeatable)")
        ->check(CLI::Validator(
            [](std::string& kv) -> std::string {
                // The find comes first because front() must not be called on an empty string,
                // which has no '=' and stops there. "KEY=" passes with an empty value, and so does
                // a value that contains '=' itself.
                if (kv.find('=') == std::string::npos || kv.front() == '=')
                    return "expected KEY=VALUE, got '" + kv + "'";
                return "";
            },
            "KEY=VALUE"));
    cli.add_option("--consent", o.consent, "Consent status for a player who has not answered (default required)")
        ->check(CLI::IsMember({"undetermined", "not-required", "required"}));
    cli.add_option("--ads", o.ads, "Advert availability")->check(CLI::IsMember({"always", "never", "flaky"}));
    cli.add_option("--report", o.reportFile, "Write the run's outcome as JSON to FILE at exit");
    cli.add_option("--record", o.recordFile, "Record the input stream, and the game state's hash once a second, to FILE");
    cli.add_option("--replay", o.replayFile, "Play the input stream of FILE back; a recording's state hashes are compared (exit code 3 on a difference)")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last frame (with --frames) and exit");
    cli.add_option("--device", o.device, "Pretend to be a device profile")->check(CLI::IsMember({"low", "mid", "high"}));
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 720x1280)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    std::string vsync = "on";
    cli.add_option("--vsync", vsync, "Vertical sync")->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--bench-frames", o.benchFrames, "Render N frames and print the median and 95th percentile")
        ->check(wholeNumber(1, 1000000));
    // Stays unset when the option is absent. The window loop relies on that: it then takes the
    // default scale and tells followQuality that no scale was asked for.
    cli.add_option("--render-scale", o.renderScale,
                   "Draw the 3D scene at this fraction of the window's size and scale it up (0.25 to 1)")
        ->check(numberIn(0.25, 1));
    cli.add_flag("--quiet", o.quiet, "Print only errors");
    cli.add_option("--bot-skill", o.botSkill, "How well the --autoplay bot plays, 0 (casual) to 1 (default)")
        ->check(numberIn(0, 1));
    cli.add_flag("--ack-writes", o.ackWrites,
                 "Print each preferences write before it goes to the file (prefs-write) and once it is "
                 "committed (prefs-ack), for crash tests");
    cli.add_flag("--memory", o.measureMemory,
                 "With --levels: measure the heap in use, resident and peak memory at each level's end (lines and report)");
    cli.add_flag("--balance", o.balance, "Play each level --runs times with the bot and print a balance table");
    cli.add_option("--runs", o.balanceRuns, "Plays per level for --balance (default 10)")
        ->check(wholeNumber(1, 10000));
    cli.add_option("--jobs", o.balanceJobs, "Runs at once for --balance (default: one per core)")
        ->check(wholeNumber(1, 1024));
    // A name without dashes makes this positional, so a stray number anywhere on the command line
    // lands here. The check after parsing refuses it unless --balance was given.
    cli.add_option("LEVELS", o.balanceLevels, "Level indices for --balance (default: every level)")
        ->check(wholeNumber(0, 100000));
    cli.add_flag("--json", o.json, "Print the --balance table as JSON");
    cli.add_flag("--markdown", o.balanceMarkdown,
                 "With --balance: print the report of content/BALANCE.md (full skill, casual, remote difficulty 0 and 9)");
    // The folder may be left out, so the option can also be given bare.
    cli.add_option("--check-levels", o.checkLevels, "Check every level and template of DIR (default: the content)")
        ->expected(0, 1);
    cli.add_option("--analytics-report", o.analyticsReport,
                   "Funnel per level from FILE (default: analytics.jsonl of the data folder)")
        ->expected(0, 1);
    cli.add_option("--plot", o.plotFile, "Where --analytics-report writes its completion plot (PNG)");
    cli.add_option("--layout-gates", o.layoutGates,
                   "Line up the gates of a level or template FILE with its PositionObjects rows and save it");
    cli.add_option("--layout-object", o.layoutObject, "With --layout-gates: only the rows on objects named NAME");
    cli.add_flag("--guides", o.guides, "In the window, draw the trigger guides of the track (G toggles them)");
    cli.add_option("--clock-offset", o.clockOffsetSeconds,
                   "Shift the game's wall clock by SECONDS (negative goes back), to try the gift timers")
        ->check(CLI::Range(-315569260000LL, 315569260000LL));

    // The window size is checked inside the try so that its ValidationError, a kind of ParseError,
    // reaches the same handler as CLI11's own errors.
    try {
        cli.parse(argc, argv);
        if (!window.empty()) {
            // sscanf does not count %n in its result, so a full match returns 3 and leaves the
            // number of characters read in `used`.
            int w = 0, h = 0, used = 0;
            char x = 0;
            // The whole text must be read: "720x1280x5" is not a size.
            if (std::sscanf(window.c_str(), "%d%c%d%n", &w, &x, &h, &used) != 3 ||
                used != static_cast<int>(window.size()) || (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 ||
                h > 8192)
                throw CLI::ValidationError("--window", "expected WxH such as 720x1280, got '" + window + "'");
            o.windowWidth = w;
            o.windowHeight = h;
        }
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are ParseErrors too, so their handlers must come before the
        // general one, or --help would be reported as a mistake and return 2. cli.exit prints the
        // text and gives the exit code.
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "sugarline: %s (see --help)\n", e.what());
        return 2;
    }
    if (!o.balanceLevels.empty() && !o.balance) {
        std::fprintf(stderr, "sugarline: level numbers are for --balance; use --level N to play one (see --help)\n");
        return 2;
    }
    // Only a folder named on the command line is checked here, not the default.
    if (cli.count("--content") > 0 && !std::filesystem::is_directory(o.contentDir)) {
        std::fprintf(stderr, "sugarline: --content: no folder at '%s'\n", o.contentDir.c_str());
        return 2;
    }
    // The tools return before any replay, level or display handling, so they need no display. When
    // several are given, the first in this order runs and the others are ignored.
    if (o.checkLevels) return app::runLevelCheck(*o.checkLevels, o);
    if (o.layoutGates) return app::runLayoutGates(*o.layoutGates, o);
    if (o.analyticsReport) return app::runAnalyticsReport(*o.analyticsReport, o);
    if (o.balance) return app::runBalance(o, argv[0]);
    // These two are set before the replay block, which receives `o`; set later, they would
    // overwrite any value the recording put there.
    o.vsync = vsync == "on";
    o.splash = !skipSplash;
    if (!o.replayFile.empty()) {
        // A replay plays on the seed, level, device and services it was recorded
        // with, unless the command line names them.
        app::ReplayOverrides given;
        // Counting uses of the option, not comparing values, lets an explicit "--seed 1" win over
        // the recording although 1 is also the default.
        given.seed = cli.count("--seed") > 0;
        given.level = cli.count("--level") > 0;
        given.device = cli.count("--device") > 0;
        given.ads = cli.count("--ads") > 0;
        given.remote = cli.count("--remote") > 0;
        given.splash = cli.count("--skip-splash") > 0;
        given.consent = cli.count("--consent") > 0;
        std::string error;
        if (!app::applyReplayMeta(o.replayFile, o, given, error)) {
            std::fprintf(stderr, "sugarline: %s\n", error.c_str());
            return 2;
        }
    }
    // Comes after the replay block so that a level taken from a recording is checked too.
    if (o.level) {
        // Past the last level the game plays levels drawn at random: say so once.
        const int count = app::levelCount(app::GameSession::findContent(o));
        // Indices start at 0: with 50 levels, 49 is the last and 50 prints the message. A count of
        // zero or less prints nothing, and o.level is left as it is in each case.
        if (count > 0 && *o.level >= count)
            std::fprintf(stderr, "sugarline: --level %d: there are %d levels (0..%d); playing one drawn at random\n",
                         *o.level, count, count - 1);
    }
    o.headless = o.headlessForced;
    if (!o.headless && !displayAvailable()) {
        std::fprintf(stderr, "sugarline: no display found; running headless (use --headless to say so)\n");
        // With no window nobody can play, so the bot is switched on as well. An explicit
        // --headless does not do this: it needs --autoplay beside it.
        o.headless = true;
        o.autoplay = true;
    }
    // Set before app::run so that the game never sees the unshifted time first.
    game::LocalClock::setOffsetSeconds(o.clockOffsetSeconds);
    return app::run(o);
}

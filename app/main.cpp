// sugarline: parses the command line and hands over to app::run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "app/AppVersion.h"
#include "app/InputRecorder.h"
#include "app/Options.h"

namespace {

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options o;
    CLI::App cli{"Sugarline: carry a line of cakes down the track, decorate them and hand them to the customers."};
    cli.set_version_flag("--version", std::string("sugarline ") + app::versionString());
    cli.add_flag("--headless", o.headlessForced, "Run without a window at a fixed frame time");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(1, 100000000));
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of frame time")->check(CLI::Range(0.001, 1e7));
    cli.add_option("--seed", o.seed, "Seed of the random generator (default 1)");
    cli.add_option("--data-dir", o.dataDir, "Where saves, analytics and remote configuration live");
    cli.add_option("--content", o.contentDir, "Folder of the game's content files");
    cli.add_option("--frame-time", o.frameTime, "Headless frame time in seconds (default 1/60)")
        ->check(CLI::Range(0.001f, 0.5f));
    cli.add_flag("--autoplay", o.autoplay, "Let a bot play");
    cli.add_option("--level", o.level, "Start at this level (0-based index into the level list)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--remote", o.remote, "Remote configuration value KEY=VALUE (repeatable)")
        ->each([](const std::string& kv) {
            if (kv.find('=') == std::string::npos || kv.front() == '=')
                throw CLI::ValidationError("--remote", "expected KEY=VALUE, got '" + kv + "'");
        });
    cli.add_option("--ads", o.ads, "Advert availability")->check(CLI::IsMember({"always", "never", "flaky"}));
    cli.add_option("--report", o.reportFile, "Write the run's outcome as JSON to FILE at exit");
    cli.add_option("--record", o.recordFile, "Record the input stream to FILE");
    cli.add_option("--replay", o.replayFile, "Play the input stream of FILE back")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last frame (with --frames) and exit");
    cli.add_option("--device", o.device, "Pretend to be a device profile")->check(CLI::IsMember({"low", "mid", "high"}));
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 720x1280)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    std::string vsync = "on";
    cli.add_option("--vsync", vsync, "Vertical sync")->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--bench-frames", o.benchFrames, "Render N frames and print the median and 95th percentile")
        ->check(CLI::Range(1, 1000000));
    cli.add_option("--render-scale", o.renderScale,
                   "Draw the 3D scene at this fraction of the window's size and scale it up (0.25 to 1)")
        ->check(CLI::Range(0.25f, 1.0f));
    cli.add_flag("--quiet", o.quiet, "Print only errors");

    try {
        cli.parse(argc, argv);
        if (!window.empty()) {
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(window.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                throw CLI::ValidationError("--window", "expected WxH such as 720x1280, got '" + window + "'");
            o.windowWidth = w;
            o.windowHeight = h;
        }
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "sugarline: %s\nRun 'sugarline --help' for the options.\n", e.what());
        return 2;
    }
    o.vsync = vsync == "on";
    if (!o.replayFile.empty()) {
        // A replay plays on the seed, level, device and services it was recorded
        // with, unless the command line names them.
        app::ReplayOverrides given;
        given.seed = cli.count("--seed") > 0;
        given.level = cli.count("--level") > 0;
        given.device = cli.count("--device") > 0;
        given.ads = cli.count("--ads") > 0;
        given.remote = cli.count("--remote") > 0;
        std::string error;
        if (!app::applyReplayMeta(o.replayFile, o, given, error)) {
            std::fprintf(stderr, "sugarline: %s\n", error.c_str());
            return 2;
        }
    }
    o.headless = o.headlessForced;
    if (!o.headless && !displayAvailable()) {
        std::fprintf(stderr, "sugarline: no display found; running headless (use --headless to say so)\n");
        o.headless = true;
        o.autoplay = true;
    }
    return app::run(o);
}

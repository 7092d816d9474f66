#include "app/Frontend.h"

#include <cstdio>
#include <optional>

#include "app/FrontendRun.h"
#include "app/HeadlessLoop.h"
#include "app/TerminalProgress.h"
#include "app/WindowCapture.h"
#include "app/WindowLoop.h"

namespace app {

namespace {

constexpr int kScreenshotFrames = 120;

// The options as the frontends read them: a screenshot without its own bound
// is taken after kScreenshotFrames (a replay's end bounds it already).
Options frontendOptions(const Options& given) {
    Options o = given;
    if (!o.screenshotFile.empty() && o.benchFrames == 0 && !o.frames && !o.seconds && o.replayFile.empty())
        o.frames = kScreenshotFrames;
    return o;
}

}  // namespace

int runFrontend(eng::World& world, const Options& options) {
    const Options o = frontendOptions(options);
    FrontendRun run(world, o);
    if (const int failed = run.begin()) return failed;

    int status = 0;
    if (o.benchFrames > 0 || !o.screenshotFile.empty()) {
        status = runCapture(world, o, run);
    } else if (o.headless) {
        run.setDefaultBound(true);
        // Chosen for lack of a display (not asked for): show how the bot's run goes.
        const bool showProgress = !o.headlessForced && !o.quiet;
        std::optional<TerminalProgress> progress;
        if (showProgress) progress.emplace(stdout, TerminalProgress::stdoutIsTerminal());
        runHeadless(world, o, run, progress ? &*progress : nullptr);
        if (progress) progress->finish(world);
    } else {
        status = runWindow(world, o, run);
    }

    const int saved = run.end();
    return status != 0 ? status : saved;
}

}  // namespace app

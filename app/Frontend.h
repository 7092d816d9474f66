#pragma once
// Runs the frame loop of a prepared world until the run ends, and returns
// the process exit code:
//   --bench-frames / --screenshot: a hidden window, fixed frame time (WindowCapture.h);
//   --headless (or no display): a fixed frame time, with the progress line
//     when the lack of a display chose it (HeadlessLoop.h, TerminalProgress.h);
//   otherwise: the window with sound and input (WindowLoop.h).
// Each records (--record) or replays (--replay) the input (FrontendRun.h).
// Exit codes: 0; 1 when the window, the screenshot or the recording fails;
// 2 for a replay file that cannot be read.
#include "app/Options.h"
#include "engine/core/World.h"

namespace app {

int runFrontend(eng::World& world, const Options& options);

}  // namespace app

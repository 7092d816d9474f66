#pragma once
// --screenshot and --bench-frames: runs in a hidden window of the --window
// size (or SDL's window-less driver when there is no display), stepping at
// the fixed frame time so the picture and the figures do not depend on the
// machine's pace.
//   --screenshot FILE.png: steps until the run is over (--frames, 120 by
//     default), draws that frame with its UI and writes it.
//   --bench-frames N: steps, draws and presents N frames (after one warm-up
//     frame that compiles the shaders), then prints the median and 95th
//     percentile of the frame time (every eighth frame times the scene and
//     UI passes apart instead); with --screenshot the last one is written.
#include "app/FrontendRun.h"
#include "app/Options.h"
#include "engine/core/World.h"

namespace app {

int runCapture(eng::World& world, const Options& options, FrontendRun& run);

}  // namespace app

#pragma once
// Runs the frame loop of a prepared world until the run ends: headless at a
// fixed frame time, or in a window with sound; records or replays input.
// Returns the process exit code.
#include "app/Options.h"
#include "engine/core/World.h"

namespace app {

int runFrontend(eng::World& world, const Options& options);

}  // namespace app

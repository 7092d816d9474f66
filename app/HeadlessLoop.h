#pragma once
// The frame loop without a window: a fixed frame time (or the recorded times
// of a replay), as fast as the machine goes, so a run is reproducible.
#include "app/FrontendRun.h"
#include "app/Options.h"
#include "engine/core/World.h"

namespace app {

class TerminalProgress;

// Steps until `run` says the loop is over; `progress` (may be null) sees every frame.
void runHeadless(eng::World& world, const Options& options, FrontendRun& run, TerminalProgress* progress);

}  // namespace app

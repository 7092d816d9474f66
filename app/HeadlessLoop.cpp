/*
 * Picks the length of each frame through the run, steps the world and then shows it to any
 * progress.
 */
#include "app/HeadlessLoop.h"

#include "app/TerminalProgress.h"

namespace app {

void runHeadless(eng::World& world, const Options& options, FrontendRun& run, TerminalProgress* progress) {
    while (!run.over()) {
        world.step(run.frameTime(options.frameTime));
        if (progress) progress->update(world);
    }
}

}  // namespace app

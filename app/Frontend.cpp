#include "app/Frontend.h"

namespace app {

int runFrontend(eng::World& world, const Options& o) {
    const int frames = o.frames.value_or(o.seconds ? static_cast<int>(*o.seconds / o.frameTime + 0.5) : 3600);
    world.runFrames(frames, o.frameTime);
    return 0;
}

}  // namespace app

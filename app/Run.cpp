/*
 * Builds a world with one small scene, steps it for a fixed number of frames and prints how far it
 * got.
 */
#include <cstdio>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

namespace {

// Turns the object it sits on, so a headless run has something to step.
class Spinner : public eng::ComponentOf<Spinner> {
public:
    float degreesPerSecond = 90;
    void update() override { transform().rotate({0, degreesPerSecond * time().deltaTime, 0}); }
};

}  // namespace

int run(const Options& o) {
    if (o.quiet) eng::log::setMinimumLevel(eng::log::Level::Error);
    eng::WorldConfig config;
    config.seed = o.seed;
    eng::World world(std::move(config));
    world.registerScene("tiny", [](eng::World& w) { w.createObject("Spinner").addComponent<Spinner>(); });
    world.loadSceneNow("tiny");

    // An explicit frame count wins over seconds; with neither, 600 frames run. Adding 0.5 rounds
    // to the nearest frame: 2 s at 1/60 s gives about 120.5, cut to 120.
    const int frames = o.frames.value_or(o.seconds ? static_cast<int>(*o.seconds / o.frameTime + 0.5) : 600);
    world.runFrames(frames, o.frameTime);
    if (!o.quiet)
        std::printf("sugarline: ran %llu frames (%.2f s of game time)\n",
                    static_cast<unsigned long long>(world.time().frameCount), world.time().time);
    return 0;
}

}  // namespace app

#include "app/WindowCapture.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/WindowFrameStats.h"

#if SUGARLINE_HAS_RENDER
#include "app/WindowGraphics.h"
#include "engine/render/GlApi.h"
#endif

namespace app {

#if SUGARLINE_HAS_RENDER

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPassTimingEvery = 8;  // frames

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

float aspectOf(const Options& o) { return static_cast<float>(o.windowWidth) / static_cast<float>(o.windowHeight); }

bool drawFrame(WindowGraphics& g, eng::World& world, const Options& o,
               WindowGraphics::PassTimes* times = nullptr) {
    std::string error;
    if (g.draw(world, g.geometry(aspectOf(o)), error, times)) return true;
    std::fprintf(stderr, "sugarline: %s\n", error.c_str());
    return false;
}

// CPU seconds of every thread of the process, the driver's own included: a
// busy machine stretches the wall time of a frame, much less its CPU time.
double processCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct BenchSamples {
    std::vector<double> frame, step, scene, scaleUp, ui, cpu;
};

void printBench(WindowGraphics& g, const BenchSamples& b) {
    const FrameTimeSummary frame = summarise(b.frame), step = summarise(b.step), scene = summarise(b.scene),
                           scaleUp = summarise(b.scaleUp),
                           ui = summarise(b.ui), cpu = summarise(b.cpu);
    const eng::RenderStats& last = g.renderer().stats();
    std::printf("sugarline: bench: %zu frames at %dx%d, scene at %dx%d (%s)\n"
                "  frame  median %6.2f ms  p95 %6.2f ms  worst %6.2f ms  (the frames not timed by pass)\n"
                "  step   median %6.2f ms  p95 %6.2f ms\n"
                "  scene  median %6.2f ms  p95 %6.2f ms  (every %dth frame, timed apart from the ui)\n"
                "  scale-up median %4.2f ms  p95 %6.2f ms\n"
                "  ui     median %6.2f ms  p95 %6.2f ms\n"
                "  cpu    median %6.2f ms  p95 %6.2f ms  (all threads of the process)\n"
                "  last frame: %d draw calls, %d meshes, %d triangles, %d particles\n",
                frame.frames + scene.frames, g.renderer().width(), g.renderer().height(), g.renderer().sceneWidth(),
                g.renderer().sceneHeight(), g.renderer().window().glRenderer().c_str(), frame.median, frame.p95,
                frame.worst, step.median, step.p95, scene.median, scene.p95, kPassTimingEvery, scaleUp.median, scaleUp.p95, ui.median, ui.p95,
                cpu.median, cpu.p95, last.drawCalls, last.meshesDrawn, last.triangles, last.particlesDrawn);
    std::fflush(stdout);
}

// Steps, draws and presents the frames; false when drawing fails.
bool runBench(WindowGraphics& g, eng::World& world, const Options& o, FrontendRun& run) {
    const eng::GlApi& gl = eng::glApi();
    // The first frame compiles shaders and uploads meshes: not a frame of play.
    world.step(run.frameTime(o.frameTime));
    if (!drawFrame(g, world, o)) return false;
    g.present();
    gl.Finish();
    BenchSamples b;
    for (int i = 0; i < o.benchFrames && !run.over(); ++i) {
        // Every eighth frame waits for the driver after each pass to time the
        // passes apart; those waits stop the rasteriser's work overlapping the
        // CPU's, so those frames stay out of the frame figures.
        const bool timePasses = i % kPassTimingEvery == kPassTimingEvery - 1;
        const auto start = Clock::now();
        const double cpuStart = processCpuMilliseconds();
        world.step(run.frameTime(o.frameTime));
        b.step.push_back(millisecondsSince(start));
        WindowGraphics::PassTimes passes;
        drawFrame(g, world, o, timePasses ? &passes : nullptr);
        g.present();
        gl.Finish();  // the frame counts once the driver has finished it
        if (timePasses) {
            b.scene.push_back(passes.scene);
            b.scaleUp.push_back(passes.scaleUp);
            b.ui.push_back(passes.ui);
        } else {
            b.frame.push_back(millisecondsSince(start));
            b.cpu.push_back(processCpuMilliseconds() - cpuStart);
        }
    }
    printBench(g, b);
    return true;
}

}  // namespace

int runCapture(eng::World& world, const Options& o, FrontendRun& run) {
    const eng::WindowConfig config = eng::hiddenWindowConfig(o.windowWidth, o.windowHeight);
    std::string error, warning;
    auto graphics = WindowGraphics::open(config, o.renderScale.value_or(kDefaultRenderScale), error, warning);
    if (!graphics) {
        std::fprintf(stderr, "sugarline: cannot render: %s\n", error.c_str());
        return 1;
    }
    if (!warning.empty() && !o.quiet) std::fprintf(stderr, "sugarline: warning: %s\n", warning.c_str());
    // A --render-scale keeps its scale.
    const std::string note = graphics->followQuality(!o.renderScale, !o.device.empty());
    if (!note.empty() && !o.quiet) std::fprintf(stderr, "sugarline: %s\n", note.c_str());
    WindowGraphics& g = *graphics;

    if (o.benchFrames > 0) {
        if (!runBench(g, world, o, run)) return 1;
        if (o.screenshotFile.empty()) return 0;
    } else {
        while (!run.over()) world.step(run.frameTime(o.frameTime));
    }
    // Drawn again after the last present: the back buffer is undefined after a swap.
    if (!drawFrame(g, world, o)) return 1;

    if (!g.renderer().saveScreenshot(o.screenshotFile, error)) {
        std::fprintf(stderr, "sugarline: the screenshot was not written: %s\n", error.c_str());
        return 1;
    }
    if (!o.quiet)
        std::printf("sugarline: screenshot of frame %llu written to %s (%dx%d)\n",
                    static_cast<unsigned long long>(world.time().frameCount), o.screenshotFile.c_str(),
                    g.renderer().width(), g.renderer().height());
    return 0;
}

#else

int runCapture(eng::World&, const Options&, FrontendRun&) {
    std::fprintf(stderr, "sugarline: this build has no SDL/OpenGL backend, so --screenshot and --bench-frames "
                         "cannot render; rebuild with SDL2 installed\n");
    return 1;
}

#endif

}  // namespace app

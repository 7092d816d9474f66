#include "app/WindowCapture.h"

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

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

float aspectOf(const Options& o) { return static_cast<float>(o.windowWidth) / static_cast<float>(o.windowHeight); }

bool drawFrame(WindowGraphics& g, eng::World& world, const Options& o) {
    std::string error;
    if (g.draw(world, g.geometry(aspectOf(o)), error)) return true;
    std::fprintf(stderr, "sugarline: %s\n", error.c_str());
    return false;
}

void printBench(WindowGraphics& g, const FrameTimeSummary& frame, const FrameTimeSummary& drawing) {
    const eng::RenderStats& last = g.renderer().stats();
    std::printf("sugarline: bench: %zu frames at %dx%d (%s): frame median %.2f ms, p95 %.2f ms, worst %.2f ms; "
                "drawing median %.2f ms, p95 %.2f ms; last frame %d draw calls, %d meshes, %d triangles\n",
                frame.frames, g.renderer().width(), g.renderer().height(),
                g.renderer().window().glRenderer().c_str(), frame.median, frame.p95, frame.worst, drawing.median,
                drawing.p95, last.drawCalls, last.meshesDrawn, last.triangles);
}

}  // namespace

int runCapture(eng::World& world, const Options& o, FrontendRun& run) {
    eng::WindowConfig config;
    config.width = o.windowWidth;
    config.height = o.windowHeight;
    config.visible = false;
    config.vsync = false;
    config.resizable = false;
    config.allowOffscreen = true;
    std::string error, warning;
    auto graphics = WindowGraphics::open(config, error, warning);
    if (!graphics) {
        std::fprintf(stderr, "sugarline: cannot render: %s\n", error.c_str());
        return 1;
    }
    if (!warning.empty() && !o.quiet) std::fprintf(stderr, "sugarline: warning: %s\n", warning.c_str());
    WindowGraphics& g = *graphics;
    const eng::GlApi& gl = eng::glApi();

    if (o.benchFrames > 0) {
        // The first frame compiles shaders and uploads meshes: not a frame of play.
        world.step(run.frameTime(o.frameTime));
        if (!drawFrame(g, world, o)) return 1;
        g.present();
        gl.Finish();
        std::vector<double> frames, drawing;
        frames.reserve(static_cast<std::size_t>(o.benchFrames));
        drawing.reserve(static_cast<std::size_t>(o.benchFrames));
        for (int i = 0; i < o.benchFrames && !run.over(); ++i) {
            const auto start = Clock::now();
            world.step(run.frameTime(o.frameTime));
            const auto drawStart = Clock::now();
            drawFrame(g, world, o);
            g.present();
            gl.Finish();  // the frame counts once the driver has finished it
            frames.push_back(millisecondsSince(start));
            drawing.push_back(millisecondsSince(drawStart));
        }
        printBench(g, summarise(frames), summarise(drawing));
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
    std::fprintf(stderr, "sugarline: this build has no SDL/OpenGL backend, so it cannot render; run with --headless\n");
    return 1;
}

#endif

}  // namespace app

// Frame cost of the window's drawing on a shipped level at the phone's
// 720x1280, the way the game draws it: the 3D scene at a render scale
// (scaled up with a linear filter), the UI at full size over it, presented,
// and waited for (llvmpipe renders on the CPU, so the time is what one frame
// costs). The world holds still while timing: every iteration draws the same
// frame, of a state checked before the loop.
//   Args: level index, state (0: the level's menu, frame 30; 1: five seconds
//         into a run steered by the autopilot), render scale in percent.
// Counters: median_ms and p95_ms of the frames, all_threads_cpu_ms
// (llvmpipe's threads included), draws, meshes, triangles of the last frame.
// Run under xvfb-run -a -s "-screen 0 720x1280x24" (or SDL_VIDEODRIVER=offscreen)
// with LP_NUM_THREADS=2 for the phone-like two rasteriser threads; without
// any OpenGL 3.3 context every case is skipped, saying why.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "BenchSession.h"
#include "app/RunReport.h"
#include "app/WindowFrameStats.h"
#include "app/WindowGraphics.h"
#include "engine/core/Log.h"
#include "engine/render/GlApi.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

double processCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One hidden 720x1280 window for the whole program: contexts are costly to make.
app::WindowGraphics* graphics(std::string& error) {
    static std::string why;
    static std::unique_ptr<app::WindowGraphics> g = [] {
        std::string warning;
        return app::WindowGraphics::open(eng::hiddenWindowConfig(kWidth, kHeight), 1, why, warning);
    }();
    error = why;
    return g.get();
}

std::unique_ptr<app::GameSession> shippedLevel(int level, bool running) {
    eng::log::setMinimumLevel(eng::log::Level::Error);
    app::Options o = bench::headlessOptions();
    o.autoplay = running;
    o.level = level;
    o.windowWidth = kWidth;
    o.windowHeight = kHeight;
    auto session = bench::freshSession(o);
    session->world().runFrames(running ? 300 : 30);
    return session;
}

void BM_RenderShippedLevel(benchmark::State& state) {
    std::string error;
    app::WindowGraphics* g = graphics(error);
    if (!g) {
        state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const bool running = state.range(1) != 0;
    auto session = shippedLevel(level, running);
    eng::World& world = session->world();
    const std::string wanted = running ? "running" : "menu";
    if (app::runState(world) != wanted) {
        state.SkipWithError(("level " + std::to_string(level) + " is '" + app::runState(world) + "', not '" + wanted +
                             "', before timing")
                                .c_str());
        return;
    }
    g->renderer().setRenderScale(static_cast<float>(state.range(2)) / 100.0f);
    const app::WindowGeometry geometry = g->geometry(static_cast<float>(kWidth) / kHeight);
    const eng::GlApi& gl = eng::glApi();
    auto frame = [&] {
        std::string drawError;
        g->draw(world, geometry, drawError);
        g->present();
        gl.Finish();
    };
    frame();  // compiles the shader variants this frame needs and uploads its meshes and textures
    std::vector<double> frames;
    const double cpuBefore = processCpuMilliseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const app::FrameTimeSummary summary = app::summarise(frames);
    state.counters["median_ms"] = summary.median;
    state.counters["p95_ms"] = summary.p95;
    const eng::RenderStats& stats = g->renderer().stats();
    state.counters["all_threads_cpu_ms"] =
        (processCpuMilliseconds() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["draws"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshesDrawn;
    state.counters["triangles"] = stats.triangles;
    state.SetLabel("level " + std::to_string(level + 1) + ", " + wanted + ", scale " +
                   std::to_string(state.range(2)) + "%");
}

void shippedLevels(benchmark::internal::Benchmark* b) {
    for (int running : {0, 1}) {
        b->Args({0, running, 100});
        b->Args({0, running, static_cast<int>(app::kDefaultRenderScale * 100 + 0.5f)});
    }
    for (int level : {2, 4}) b->Args({level, 1, static_cast<int>(app::kDefaultRenderScale * 100 + 0.5f)});
}
BENCHMARK(BM_RenderShippedLevel)->Apply(shippedLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

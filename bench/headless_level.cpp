// A whole shipped level played headless by the bot, the way `sugarline
// --headless --autoplay --level L` plays it: the session built (engine
// systems, game scene, level list), the menu, the run to the finish line,
// the session torn down. All of it is timed, start-up included.
//
// Reported: the real-time factor (game seconds / wall seconds; the goal is
// at least 1000), the game seconds the level lasts and the frames stepped.
// The run is seeded and steps a fixed 1/60 s, so every iteration plays the
// same run: the game seconds are checked to be equal across iterations. The
// content files parsed by the previous iteration are forgotten (untimed), so
// every iteration loads as a new process does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchSession.h"
#include "app/RunReport.h"
#include "engine/content/ParsedFiles.h"
#include "engine/core/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kGiveUpSeconds = 600;  // game seconds; a level that has not finished by then is an error

struct LevelRun {
    double gameSeconds = 0;
    std::uint64_t frames = 0;
    std::string state;
};

// One run of level `level` from scene build to the finish line (or a fail).
LevelRun playLevel(int level) {
    app::Options o = bench::headlessOptions();
    o.autoplay = true;
    o.level = level;
    const std::unique_ptr<app::GameSession> session = bench::freshSession(o);
    eng::World& world = session->world();
    LevelRun run;
    for (;;) {
        world.step(kFrame);
        run.state = app::runState(world);
        if (run.state == "finished" || run.state == "complete" || run.state == "failed") break;
        if (world.time().time > kGiveUpSeconds) break;
    }
    run.gameSeconds = world.time().time;
    run.frames = world.time().frameCount;
    return run;
}

void BM_HeadlessLevel(benchmark::State& state) {
    eng::log::setMinimumLevel(eng::log::Level::Error);
    const int level = static_cast<int>(state.range(0));
    double game = 0, wall = 0, first = -1;
    LevelRun run;
    for (auto _ : state) {
        eng::ParsedFiles::forget();
        const auto start = std::chrono::steady_clock::now();
        run = playLevel(level);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        if (run.state != "finished" && run.state != "complete") {
            state.SkipWithError(("the level ended '" + run.state + "' instead of reaching the finish").c_str());
            return;
        }
        if (first < 0) first = run.gameSeconds;
        if (run.gameSeconds != first) {
            state.SkipWithError("the run differs between iterations");
            return;
        }
        game += run.gameSeconds;
        wall += took;
    }
    state.counters["x_realtime"] = game / wall;
    state.counters["game_s"] = run.gameSeconds;
    state.counters["frames"] = static_cast<double>(run.frames);
}
BENCHMARK(BM_HeadlessLevel)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

// Start-up of the headless game: from nothing to the first menu frame, the
// way `sugarline --headless` starts (every engine system, the game's
// components, the platform services, the game scene with its level list, the
// main cake and the first level's layout, then one frame at 1/60 s). The
// frame is checked to show the main menu before the figure counts.
//
//   BM_StartupToMenu/again:0  every content file read and parsed again, as in a
//                             new process (the parsed files are forgotten
//                             outside the timed region);
//   BM_StartupToMenu/again:1  a second session in the same process: the files
//                             parsed by an earlier session are reused.
// Sounds are deferred and never synthesised here (nobody listens), so the
// process-wide clip set makes no difference between the two.
// The session's teardown is timed apart ("teardown_ms"): a process pays it at
// exit. "objects" counts the objects (live and templates) the start made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchSession.h"
#include "app/RunReport.h"
#include "engine/content/ParsedFiles.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"

namespace {

bool menuShows(eng::World& world) {
    game::GameManager* gm = game::GameManager::Instance();
    return app::runState(world) == "menu" && gm && gm->MainMenuScreen && gm->MainMenuScreen->activeInHierarchy() &&
           !gm->Levels.empty();
}

void BM_StartupToMenu(benchmark::State& state) {
    eng::log::setMinimumLevel(eng::log::Level::Error);
    const bool fresh = state.range(0) == 0;
    bench::freshSession().reset();  // the first session of the process: static set-up out of the way
    double teardown = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            eng::ParsedFiles::forget();
            state.ResumeTiming();
        }
        std::unique_ptr<app::GameSession> session = bench::freshSession();
        session->world().step(1.0f / 60);
        state.PauseTiming();
        if (!menuShows(session->world())) {
            state.SkipWithError("the first frame does not show the main menu");
            break;
        }
        objects = session->world().objectCount();
        const auto start = std::chrono::steady_clock::now();
        session.reset();
        teardown += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["teardown_ms"] = benchmark::Counter(teardown, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(objects);  // live objects and templates after the frame
}
BENCHMARK(BM_StartupToMenu)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The game's own cost per frame (logic only, nothing drawn): the shipped game
// scene during a run, with N cakes on the stack and a track of M objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSession.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/cakes/CupReference.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"

namespace {

struct Run {
    std::unique_ptr<app::GameSession> session;
};

// A run in progress on the first level, with `cakes` on the stack and `props`
// extra track objects (good gates, obstacles, loose cakes) spread ahead.
Run startRun(int cakes, int props) {
    eng::log::setMinimumLevel(eng::log::Level::Error);
    game::GameData::ResetRunState();
    game::GameManager::ResetStatics();
    game::FixedTouchField::ResetStatics();
    app::Options o;
    o.headless = true;
    o.contentDir = SUGARLINE_CONTENT_DIR;
    Run run;
    run.session = std::make_unique<app::GameSession>(o, SUGARLINE_CONTENT_DIR, std::make_unique<eng::MemoryPrefs>());
    eng::World& world = run.session->world();
    world.runFrames(5);
    world.system<eng::Input>()->queue(eng::InputEvent::touchDown(0, {360, 400}));
    world.runFrames(5);
    game::GameManager* gm = game::GameManager::Instance();
    if (gm && gm->Player && gm->Player->CakeRef) gm->Player->CakeRef->AddCakes(cakes);
    const char* kinds[] = {"prefabs/pickups/Fill_Good.json", "prefabs/pickups/Hurdle_Bad.json",
                           "prefabs/pickups/IncreaseMold_Good.json", "prefabs/pickups/Bake_Good.json"};
    auto& resources = eng::Resources::of(world);
    eng::GameObject& track = world.createObject("BenchTrack");
    for (int i = 0; i < props; ++i) {
        eng::ContentResult made = resources.instantiate(kinds[i % 4], &track.transform());
        if (!made) break;
        made.object->transform().setPosition({(i % 3 - 1) * 1.5f, 0, 20.0f + 2.0f * static_cast<float>(i)});
    }
    world.runFrames(10);
    return run;
}

void BM_GameFrame(benchmark::State& state) {
    Run run = startRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::World& world = run.session->world();
    for (auto _ : state) world.step(1.0f / 60);
    state.counters["cakes"] = static_cast<double>(state.range(0));
    state.counters["track"] = static_cast<double>(state.range(1));
}
// Linear in the stack: 10, 100, 1000 cakes on a track of 300 objects.
BENCHMARK(BM_GameFrame)->Args({10, 300})->Args({100, 300})->Args({1000, 300})->Unit(benchmark::kMicrosecond);
// Flat in the track: 30 cakes on tracks of 100, 1000, 10000 objects.
BENCHMARK(BM_GameFrame)->Args({30, 100})->Args({30, 1000})->Args({30, 10000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

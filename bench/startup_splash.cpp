// Cold start of the headless game to the main menu through the splash, as a
// fresh install starts: every engine system, the services, the splash scene,
// the bot reading and accepting the terms and answering the consent form, the
// load of the game scene's files behind the progress bar, the game scene, and
// frames of 1/60 s until the main menu shows.
//
//   BM_ColdStartThroughSplash/fresh:1  a fresh install (terms and consent asked),
//                                      every content file parsed anew;
//   BM_ColdStartThroughSplash/fresh:0  a returning player (both answered before):
//                                      the splash only loads.
// "game_seconds" is the game time the start takes (the bar's minimum duration,
// the bot's reading time); the wall time is what a player would wait for the
// work alone at an unbounded frame rate.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSession.h"
#include "app/RunReport.h"
#include "engine/content/ParsedFiles.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/SplashScene.h"
#include "game/services/LocalConsentService.h"

namespace {

bool menuShows(eng::World& world) {
    game::GameManager* gm = game::GameManager::Instance();
    return world.sceneName() == game::kGameSceneName && app::runState(world) == "menu" && gm &&
           gm->MainMenuScreen && gm->MainMenuScreen->activeInHierarchy();
}

app::Options splashOptions() {
    app::Options o = bench::headlessOptions();
    o.splash = true;
    o.autoplay = true;
    return o;
}

void BM_ColdStartThroughSplash(benchmark::State& state) {
    eng::log::setMinimumLevel(eng::log::Level::Error);
    const bool fresh = state.range(0) == 1;
    bench::freshSession().reset();  // the first session of the process: static set-up out of the way
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::ParsedFiles::forget();
        state.ResumeTiming();
        std::unique_ptr<app::GameSession> session = bench::freshSession(splashOptions());
        eng::World& world = session->world();
        if (!fresh) {
            game::GameData::SetPP(1);
            world.prefs().setInt(game::LocalConsentService::kStatusKey, game::ConsentStatus::Obtained);
        }
        int frames = 0;
        while (!menuShows(world) && frames < 60 * 60) {
            world.step(1.0f / 60);
            ++frames;
        }
        state.PauseTiming();
        if (!menuShows(world)) {
            state.SkipWithError("the main menu did not show within a minute of game time");
            break;
        }
        gameSeconds = world.time().unscaledTime;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_ColdStartThroughSplash)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

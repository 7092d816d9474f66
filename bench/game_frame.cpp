// The game's own cost per frame (logic only, nothing drawn) in one fixed,
// checked state, so a figure is the same state whatever the iteration count:
//
//   - the shipped game scene (app::GameSession, headless) on the first level,
//     content/levels/L1.json, its layout loaded; the run started by a touch
//     through the real input path;
//   - the runner stopped (PlayerMovement::TempStop, forward motion allowed, so
//     the stack keeps following as at a fail or the finish) and placed at
//     z = 60, x = 20: a fixed distance into the level, beside the track, so the
//     line of cakes ahead of it (0.7 units apart: 700 units for 1000 cakes)
//     meets no gate, hazard or finish line and the stack cannot change;
//   - N cakes joined through the stack's own operation (CupReference::AddCakes,
//     each one an IncreaseMold), put at once where the follow step keeps them
//     (0.7 apart ahead of the main cake), then the game stepped until every
//     join pulse has ended and the line has settled;
//   - checked before timing: N cakes on the stack, the runner where it was
//     put, the run still on; checked again after timing, with the front cake
//     where it was (within 1 cm), so no iteration ran in a different state.
// Each iteration is one World::step(1/60): every system, the stack's follow
// step, the level's live objects, physics, UI and sound, as in play.
//
// BM_GameFrame/cakes:N       N = 10, 30, 100, 1000; the growth per extra cake
//                            between neighbouring N is printed at the end.
// BM_GameFrameTrack/extra:M  30 cakes with M more pickups placed along the
//                            track ahead (M = 100, 1000, 10000): flat is good.
// The state of one N is built once and reused by the runs of that N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "app/RunReport.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/cakes/CupReference.h"
#include "game/flow/GameManager.h"
#include "game/runner/PlayerMovement.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr eng::Vec3 kRunnerAt{20, 0, 60};  // beside the track, 60 units in
constexpr float kSettleStep = 1.0f / 3;    // s, the longest frame the game time takes

struct Fixture {
    int cakes = 0, extra = 0;
    std::unique_ptr<app::GameSession> session;
    game::PlayerMovement* runner = nullptr;
    game::CupReference* stack = nullptr;
    eng::Vec3 runnerAt{0}, frontAt{0};
};

std::unique_ptr<Fixture> fixture;  // the state of the benchmark running now

// Why the state is not the documented one; empty when it is.
std::string stateProblem(const Fixture& f) {
    if (app::runState(f.session->world()) != "running") return "the run is " + app::runState(f.session->world());
    if (static_cast<int>(f.stack->AllObjsToFollow.size()) != f.cakes)
        return std::to_string(f.stack->AllObjsToFollow.size()) + " cakes on the stack instead of " +
               std::to_string(f.cakes);
    if (!f.runner->TempStop || !f.runner->CanMoveForword) return "the runner is not stopped with the stack following";
    if (glm::length(f.runner->transform().position() - f.runnerAt) > 1e-4f) return "the runner moved";
    return {};
}

std::unique_ptr<Fixture> build(int cakes, int extra, std::string& problem) {
    eng::log::setMinimumLevel(eng::log::Level::Error);
    app::Options o = bench::headlessOptions();
    o.level = 0;
    auto f = std::make_unique<Fixture>();
    f->cakes = cakes;
    f->extra = extra;
    f->session = bench::freshSession(o);
    eng::World& world = f->session->world();
    world.runFrames(5, kFrame);  // the menu, with the level's layout in
    world.system<eng::Input>()->queue(eng::InputEvent::touchDown(0, {360, 400}));
    world.runFrames(2, kFrame);
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !gm->Player || !gm->Player->CakeRef) {
        problem = "the game scene has no runner with a stack";
        return nullptr;
    }
    f->runner = gm->Player.get();
    f->stack = gm->Player->CakeRef.get();

    f->runner->TempStop = true;
    f->runner->CanMoveForword = true;
    f->runner->transform().setPosition(kRunnerAt);
    f->runnerAt = f->runner->transform().position();

    const char* kinds[] = {"prefabs/pickups/Fill_Good.json", "prefabs/pickups/Hurdle_Bad.json",
                           "prefabs/pickups/IncreaseMold_Good.json", "prefabs/pickups/Bake_Good.json"};
    auto& resources = eng::Resources::of(world);
    eng::GameObject& track = world.createObject("BenchTrack");
    for (int i = 0; i < extra; ++i) {
        eng::ContentResult made = resources.instantiate(kinds[i % 4], &track.transform());
        if (!made) {
            problem = "cannot place " + std::string(kinds[i % 4]);
            return nullptr;
        }
        made.object->transform().setPosition({(i % 3 - 1) * 1.5f, 0, 20.0f + 2.0f * static_cast<float>(i)});
    }

    f->stack->AddCakes(cakes);
    // Lined up where the follow step keeps them, before any physics step: the
    // fresh clones stand at the template's place, on the track, and would sweep
    // across its gates on their way over.
    eng::Vec3 lead = f->stack->MainCake->position();
    for (const eng::Ref<game::CupProperties>& cake : f->stack->AllObjsToFollow) {
        lead = {lead.x, cake->transform().position().y, lead.z + game::CupReference::kSpacing};
        cake->transform().setPosition(lead);
    }
    // Every join pulses the stack from the new cake back to the main cake, 0.1 s
    // a cake; the last of them ends about cakes x 0.1 s later.
    const double settleUntil = world.time().time + cakes * 0.1 + 2;
    while (world.time().time < settleUntil) world.step(kSettleStep);
    world.runFrames(120, kFrame);  // the follow step's smoothing settles at the timed frame time

    problem = stateProblem(*f);
    if (f->stack->AllObjsToFollow.empty() || !f->stack->AllObjsToFollow.back()) problem = "no front cake";
    if (!problem.empty()) return nullptr;
    f->frontAt = f->stack->AllObjsToFollow.back()->transform().position();
    return f;
}

// The fixture of (cakes, extra), built when another one is in place.
Fixture* fixtureFor(benchmark::State& state, int cakes, int extra) {
    if (!fixture || fixture->cakes != cakes || fixture->extra != extra) {
        fixture.reset();
        std::string problem;
        fixture = build(cakes, extra, problem);
        if (!fixture) {
            state.SkipWithError(("the benchmark state could not be built: " + problem).c_str());
            return nullptr;
        }
    }
    if (std::string problem = stateProblem(*fixture); !problem.empty()) {
        state.SkipWithError(("before timing: " + problem).c_str());
        return nullptr;
    }
    return fixture.get();
}

void stepFrames(benchmark::State& state, Fixture& f) {
    eng::World& world = f.session->world();
    for (auto _ : state) world.step(kFrame);
    std::string problem = stateProblem(f);
    // The shared sideways smoothing still trembles by well under a millimetre: that is no change of state.
    if (problem.empty() && glm::length(f.stack->AllObjsToFollow.back()->transform().position() - f.frontAt) > 0.01f)
        problem = "the front cake moved";
    if (!problem.empty()) state.SkipWithError(("the state drifted while timing: " + problem).c_str());
    state.counters["cakes"] = f.cakes;
    state.counters["objects"] = static_cast<double>(world.objectCount());
}

void BM_GameFrame(benchmark::State& state) {
    if (Fixture* f = fixtureFor(state, static_cast<int>(state.range(0)), 0)) stepFrames(state, *f);
}
BENCHMARK(BM_GameFrame)->ArgName("cakes")->Arg(10)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GameFrameTrack(benchmark::State& state) {
    if (Fixture* f = fixtureFor(state, 30, static_cast<int>(state.range(0)))) stepFrames(state, *f);
}
BENCHMARK(BM_GameFrameTrack)->ArgName("extra")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Keeps the console output and notes each BM_GameFrame figure for the growth lines.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own reporter does.
    GrowthReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    std::map<int, double> microsecondsByCakes;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration &&
                run.benchmark_name().rfind("BM_GameFrame/", 0) == 0)
                if (auto it = run.counters.find("cakes"); it != run.counters.end())
                    microsecondsByCakes[static_cast<int>(it->second.value)] =
                        run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    fixture.reset();  // the session goes while the process statics it uses still exist
    const auto& t = reporter.microsecondsByCakes;
    for (auto it = t.begin(); it != t.end() && std::next(it) != t.end(); ++it) {
        const auto next = std::next(it);
        std::printf("growth %d -> %d cakes: %.3f us per extra cake\n", it->first, next->first,
                    (next->second - it->second) / (next->first - it->first));
    }
    benchmark::Shutdown();
    return 0;
}

// Cost of the routine scheduler with many routines alive: 10,000 routines that
// wait different times (a few come due each frame), one component's routines
// stopped among them, and 10,000 routines that all resume every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

constexpr int kRoutines = 10000;
constexpr float kFrame = 1.0f / 60;

class Waiter : public eng::ComponentOf<Waiter> {
public:
    long resumes = 0;
    eng::Routine every(double seconds) {
        for (;;) {
            co_await eng::seconds(seconds);
            ++resumes;
        }
    }
    eng::Routine everyFrame() {
        for (;;) {
            co_await eng::nextFrame();
            ++resumes;
        }
    }
};

// Ten routines per component; waits from 0.5 s to 10.5 s in steps of 1 ms.
std::vector<Waiter*> startWaiting(eng::World& world) {
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kRoutines / 10; ++i) waiters.push_back(&world.createObject("W").addComponent<Waiter>());
    for (int i = 0; i < kRoutines; ++i)
        waiters[static_cast<std::size_t>(i % (kRoutines / 10))]->startRoutine(
            waiters[static_cast<std::size_t>(i % (kRoutines / 10))]->every(0.5 + 0.001 * (i * 7919 % 10000)));
    world.step(kFrame);
    return waiters;
}

void BM_FrameWithRoutinesWaitingDifferentTimes(benchmark::State& state) {
    eng::World world;
    startWaiting(world);
    for (auto _ : state) world.step(kFrame);
}
BENCHMARK(BM_FrameWithRoutinesWaitingDifferentTimes);

// Each frame one more component starts a routine and then stops all of its
// own, as a cake does when it leaves the stack, while 10,000 others wait.
void BM_FrameWithOneComponentStoppingItsRoutines(benchmark::State& state) {
    eng::World world;
    startWaiting(world);
    std::vector<Waiter*> stoppers;
    for (int i = 0; i < 100; ++i) stoppers.push_back(&world.createObject("S").addComponent<Waiter>());
    std::size_t next = 0;
    for (auto _ : state) {
        Waiter& w = *stoppers[next++ % stoppers.size()];
        w.startRoutine(w.every(0.25));
        w.stopAllRoutines();
        world.step(kFrame);
    }
}
BENCHMARK(BM_FrameWithOneComponentStoppingItsRoutines);

// Every routine resumes every frame: the floor, which no index can lower.
void BM_FrameWithRoutinesWaitingAFrame(benchmark::State& state) {
    eng::World world;
    Waiter& w = world.createObject("W").addComponent<Waiter>();
    for (int i = 0; i < kRoutines; ++i) w.startRoutine(w.everyFrame());
    world.step(kFrame);
    for (auto _ : state) world.step(kFrame);
}
BENCHMARK(BM_FrameWithRoutinesWaitingAFrame);

}  // namespace

BENCHMARK_MAIN();

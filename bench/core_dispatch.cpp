// Per-frame cost of the component loop: N objects, one updating component each.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

// Measures what World::step costs per component when the component itself does almost nothing. The
// benchmark fills a world with objects carrying one counter each, then times whole steps, so the
// loop around the updates makes up most of the figure.
class Counter : public eng::ComponentOf<Counter> {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

void BM_UpdateDispatch(benchmark::State& state) {
    eng::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("c").addComponent<Counter>();
    // Untimed, so work a world does only on its first step stays out of the figure.
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    // Inverting the rate gives elapsed time divided by iterations x n.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();

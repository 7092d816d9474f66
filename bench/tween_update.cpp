// Per-frame cost of the tween pass: N endless tweens stepping at 60 frames a second.
#include <benchmark/benchmark.h>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

void perTween(benchmark::State& state, int n) {
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Plain floats: the cost of the timing, easing and callback machinery alone.
void BM_FloatTweens(benchmark::State& state) {
    eng::TweenSystem tweens;
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
    for (float& v : values)
        eng::tween::to<float>(
            tweens, nullptr, [&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 0.7f)
            .setEase(eng::Ease::InOutSine)
            .setLoops(-1, eng::LoopType::Yoyo);
    for (auto _ : state) {
        tweens.update(1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    perTween(state, n);
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(10000);

// Transform moves through a World frame, as the game runs them.
void BM_TransformMoves(benchmark::State& state) {
    eng::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::Transform& t = world.createObject("cake").transform();
        eng::tween::move(t, {1, 2, 3}, 0.5f).setLoops(-1, eng::LoopType::Yoyo);
    }
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    perTween(state, n);
}
BENCHMARK(BM_TransformMoves)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

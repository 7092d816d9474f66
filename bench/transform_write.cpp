// Cost of pose writes and world reads on a deep tree: a root with a cake-sized
// subtree below it (branching 3, seven levels: 1,093 transforms) and a plain chain
// 64 deep. Each iteration writes the root's position N times, then reads one
// leaf's world position, as a follow step moves a cake and a collider reads it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"

namespace {

struct Tree {
    eng::World world;
    eng::Transform* root = nullptr;
    eng::Transform* leaf = nullptr;  // the deepest, last made
    int count = 0;

    Tree(int branching, int depth) {
        root = &world.createObject("Root").transform();
        std::vector<eng::Transform*> level{root};
        count = 1;
        for (int d = 1; d < depth; ++d) {
            std::vector<eng::Transform*> next;
            for (eng::Transform* parent : level)
                for (int b = 0; b < branching; ++b) {
                    eng::Transform& t = world.createObject("Part", parent).transform();
                    t.setLocalPosition({0.1f * static_cast<float>(b), 0.05f, 0});
                    t.setLocalEulerAngles({0, 10.0f * static_cast<float>(b), 0});
                    next.push_back(&t);
                    ++count;
                }
            level = std::move(next);
        }
        leaf = level.back();
    }
};

void writeThenRead(benchmark::State& state, int branching, int depth) {
    Tree tree(branching, depth);
    const int writes = static_cast<int>(state.range(0));
    float z = 0;
    for (auto _ : state) {
        for (int i = 0; i < writes; ++i) {
            z += 0.01f;
            tree.root->setPosition({0, 0, z});
        }
        benchmark::DoNotOptimize(tree.leaf->position());
    }
    state.counters["transforms"] = tree.count;
    state.counters["ns_per_write"] = benchmark::Counter(static_cast<double>(state.iterations()) * writes,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CakeTreeRootWritesThenLeafRead(benchmark::State& state) { writeThenRead(state, 3, 7); }
BENCHMARK(BM_CakeTreeRootWritesThenLeafRead)->Arg(1)->Arg(100);

void BM_ChainRootWritesThenLeafRead(benchmark::State& state) { writeThenRead(state, 1, 64); }
BENCHMARK(BM_ChainRootWritesThenLeafRead)->Arg(1)->Arg(100);

// Reading a leaf again while nothing moved: what a cached read costs.
void BM_ChainLeafReadWithoutWrites(benchmark::State& state) {
    Tree tree(1, 64);
    for (auto _ : state) benchmark::DoNotOptimize(tree.leaf->position());
}
BENCHMARK(BM_ChainLeafReadWithoutWrites);

// A child placed in world space under a resting parent, twice a frame, as the
// stack's follow step places each cake.
void BM_ChildWorldWrites(benchmark::State& state) {
    Tree tree(1, 4);
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        tree.leaf->setPosition({x, 0.2f, 3});
        tree.leaf->setPosition({x, 0.3f, 3});
        benchmark::DoNotOptimize(tree.leaf->position());
    }
}
BENCHMARK(BM_ChildWorldWrites);

}  // namespace

BENCHMARK_MAIN();

// One physics step with 100 moving bodies among 1,000 and among 10,000 static
// triggers spread along the track: the cost should not follow the track length.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kSpacing = 2;     // metres between triggers along z
constexpr int kLoop = 1000;       // steps before the bodies go back to the start (200 m)

class EnterCounter : public eng::ComponentOf<EnterCounter> {
public:
    long* count = nullptr;
    void onTriggerEnter(eng::Collider&) override { ++*count; }
};

struct Track {
    eng::World world;
    eng::Physics* physics = nullptr;
    std::vector<eng::Rigidbody*> bodies;
    long enters = 0;

    explicit Track(int triggers) {
        physics = &world.requireSystem<eng::Physics>();
        eng::Random rng(7);
        for (int i = 0; i < triggers; ++i) {
            eng::GameObject& o = world.createObject("Trigger" + std::to_string(i));
            o.transform().setPosition({rng.range(-3.0f, 3.0f), 0.5f, i * kSpacing});
            auto& c = o.addComponent<eng::BoxCollider>();
            c.size = {1, 1, 0.5f};
            c.isTrigger = true;
            o.addComponent<EnterCounter>().count = &enters;
        }
        // A block of 10 x 10 cakes, as a long stack spread over the track's width.
        for (int i = 0; i < 100; ++i) {
            eng::GameObject& o = world.createObject("Body" + std::to_string(i));
            o.addComponent<eng::SphereCollider>().radius = 0.2f;
            o.addComponent<EnterCounter>().count = &enters;
            auto& b = o.addComponent<eng::Rigidbody>();
            b.useGravity = false;
            bodies.push_back(&b);
        }
        reset();
        physics->fixedStep(world);  // places every collider before timing
    }

    void reset() {
        for (int i = 0; i < 100; ++i) {
            bodies[i]->transform().setPosition({-2.25f + (i % 10) * 0.5f, 0.5f, static_cast<float>(i / 10)});
            bodies[i]->velocity = {0, 0, 10};
        }
    }
};

void PhysicsStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        track.physics->fixedStep(track.world);
        if (++steps % kLoop == 0) track.reset();
    }
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(track.enters) / steps);
}
BENCHMARK(PhysicsStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same through a whole frame of exactly one fixed step, for the frame's overhead.
void WorldFrameWithOneStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        track.world.step(0.02f);
        if (++steps % kLoop == 0) track.reset();
    }
}
BENCHMARK(WorldFrameWithOneStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

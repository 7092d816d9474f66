// One physics step with 100 moving bodies among 1,000 and among 10,000 static
// triggers spread along the track: the cost should not follow the track length.
// Then a line of cakes through gates, sliding and turning.
#include <benchmark/benchmark.h>

#include <cmath>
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

// A line of 1,000 box cakes with kinematic bodies running through 300 gates (a
// third of them turned), moved by hand before each step as game code moves them:
// sliding only (0), or sliding and turning as they steer (1), which rebuilds
// every cake's volume and meets the gates with the full box test.
void CakeLineStep(benchmark::State& state) {
    const bool turning = state.range(0) != 0;
    eng::World world;
    eng::Physics& physics = world.requireSystem<eng::Physics>();
    eng::Random rng(3);
    long enters = 0;
    std::vector<eng::Transform*> cakes;
    for (int i = 0; i < 1000; ++i) {
        eng::GameObject& o = world.createObject("Cake" + std::to_string(i));
        auto& c = o.addComponent<eng::BoxCollider>();
        c.size = {0.6f, 0.3f, 0.6f};
        c.isTrigger = true;
        auto& b = o.addComponent<eng::Rigidbody>();
        b.isKinematic = true;
        b.useGravity = false;
        cakes.push_back(&o.transform());
    }
    for (int k = 0; k < 300; ++k) {
        eng::GameObject& o = world.createObject("Gate" + std::to_string(k));
        o.transform().setPosition({rng.range(-2.0f, 2.0f), 1, 10.0f + 2.0f * k});
        if (k % 3 == 0) o.transform().setEulerAngles({0, rng.range(0.0f, 90.0f), 0});
        auto& c = o.addComponent<eng::BoxCollider>();
        c.size = {rng.range(1.0f, 6.0f), 2, 0.5f};
        c.isTrigger = true;
        o.addComponent<EnterCounter>().count = &enters;
    }
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the game's moving is not the step's cost
        const float t = static_cast<float>(step % 3000) * 0.02f;  // a minute of running, then again
        for (int i = 0; i < 1000; ++i) {
            const float phase = t - 0.07f * static_cast<float>(i);
            cakes[i]->setPosition({2 * std::sin(1.3f * phase), 0.15f, 10 * t - 0.7f * static_cast<float>(i)});
            if (turning) cakes[i]->setEulerAngles({0, 40 * std::sin(2.1f * phase), 0});
        }
        state.ResumeTiming();
        physics.fixedStep(world);
        ++step;
    }
    state.counters["enters/step"] = benchmark::Counter(static_cast<double>(enters) / step);
}
BENCHMARK(CakeLineStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

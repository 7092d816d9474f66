// A fixed engine workload: a line of N cakes follows a steering leader through
// M static trigger gates. Prints one RESULT line with per-frame wall-clock times.
//   follow_triggers --cakes N --triggers M --frames F
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Times each frame of a chain of kinematic trigger boxes running through a row of trigger gates.
// The first cake steers itself, and every other cake reads the transform of the one created before
// it. Gates add their enter events to one shared total. Options are checked before the world is
// built, and only the world step lies between the two clock readings.
class Leader : public eng::ComponentOf<Leader> {
public:
    void update() override {
        const double t = time().time;
        eng::Vec3 p = transform().position();
        // Taken from absolute time, so x stays within 2 of the centre, while z adds up frame by
        // frame: 10 units per second.
        p.x = 2.0f * static_cast<float>(std::sin(1.3 * t));
        p.z += 10.0f * time().deltaTime;
        transform().setPosition(p);
    }
};

class Follower : public eng::ComponentOf<Follower> {
public:
    // Not owned. update() dereferences it unchecked, so it must be set before the first step.
    eng::Transform* ahead = nullptr;
    float velocityX = 0;
    void update() override {
        const eng::Vec3 target = ahead->position();
        eng::Vec3 p = transform().position();
        p.x = eng::math::smoothDamp(p.x, target.x, velocityX, 0.08f, time().deltaTime);
        // Only x is smoothed; z is set outright, at the spacing the line starts with.
        p.z = target.z - 0.7f;
        transform().setPosition(p);
    }
};

class GateCounter : public eng::ComponentOf<GateCounter> {
public:
    static inline long enters = 0;
    void onTriggerEnter(eng::Collider&) override { ++enters; }
};

// Returns the value after the first match of name, or fallback when there is none; a bad value
// ends the process with status 2.
int argValue(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) {
            char* end = nullptr;
            const long v = std::strtol(argv[i + 1], &end, 10);
            // A non-zero *end means trailing characters, so "10x" is rejected; an empty value
            // parses as 0 and fails the v <= 0 test.
            if (!end || *end || v <= 0) {
                std::fprintf(stderr, "follow_triggers: %s needs a positive whole number, got '%s'\n", name, argv[i + 1]);
                std::exit(2);
            }
            return static_cast<int>(v);
        }
    return fallback;
}

// Takes a copy, so sorting leaves the caller's samples in frame order. v must not be empty, or
// size() - 1 wraps around.
double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    // For 3600 samples, q = 0.5 picks index 1800; the min keeps q = 1 on the last sample.
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    // Steps by two because names and values alternate. argValue would silently pass over a
    // misspelt name.
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a != "--cakes" && a != "--triggers" && a != "--frames") {
            std::fprintf(stderr, "follow_triggers: unknown option '%s' (use --cakes N --triggers M --frames F)\n", argv[i]);
            return 2;
        }
    }
    const int cakes = argValue(argc, argv, "--cakes", 100);
    const int triggers = argValue(argc, argv, "--triggers", 300);
    const int frames = argValue(argc, argv, "--frames", 3600);

    eng::World world;
    world.requireSystem<eng::Physics>();
    eng::Transform* ahead = nullptr;
    for (int i = 0; i < cakes; ++i) {
        auto& cake = world.createObject("Cake" + std::to_string(i));
        cake.transform().setPosition({0, 0.15f, -0.7f * static_cast<float>(i)});
        auto& box = cake.addComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {0.6f, 0.3f, 0.6f};
        auto& body = cake.addComponent<eng::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        if (i == 0) {
            cake.addComponent<Leader>();
        } else {
            cake.addComponent<Follower>().ahead = ahead;
        }
        // Updated last, so the next cake follows this one.
        ahead = &cake.transform();
    }
    for (int k = 0; k < triggers; ++k) {
        auto& gate = world.createObject("Gate" + std::to_string(k));
        // With the defaults the gates run from z = 10 to 608, and the leader covers about 600
        // units in 3600 frames.
        gate.transform().setPosition({0, 1, 10.0f + 2.0f * static_cast<float>(k)});
        auto& box = gate.addComponent<eng::BoxCollider>();
        box.isTrigger = true;
        // Reaches 3 to each side, wider than the leader's swing of 2 plus half a cake, 0.3.
        box.size = {6, 2, 0.5f};
        gate.addComponent<GateCounter>();
    }

    std::vector<double> micros;
    // Keeps the vector from reallocating between timed steps.
    micros.reserve(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        world.step(1.0f / 60);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    double mean = 0;
    for (double m : micros) mean += m;
    mean /= static_cast<double>(micros.size());
    // enters and head_z come from the simulation, not the clock, so they show whether two runs did
    // the same work.
    std::printf("RESULT N=%d M=%d mean_us=%.2f p50=%.2f p95=%.2f p99=%.2f enters=%ld head_z=%.3f\n", cakes, triggers,
                mean, percentile(micros, 0.5), percentile(micros, 0.95), percentile(micros, 0.99),
                GateCounter::enters, world.find("Cake0")->transform().position().z);
    return 0;
}

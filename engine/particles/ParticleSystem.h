#pragma once
// CPU particles for effects: a burst of confetti, a flame jet, a splash.
// Stepped once a frame after late update with the scaled frame time, by the
// ParticleSimulation system. One step, in order:
//   1. live particles age (those past their lifetime go), fall by gravity and move;
//   2. the emitter's clock advances (start delay first); the rate and the bursts
//      whose time lies in [clock before, clock after) emit new particles at
//      their birth place (they first move on the next step);
//   3. a system that has stopped emitting and has no particles left stops
//      playing and runs its stop action.
// A non-looping system stops emitting at `duration`; a looping one starts a
// new cycle (bursts fire again). isPlaying turns false at stop(), or when a
// finished system's last particle dies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "engine/particles/EmitterShape.h"

namespace eng {

enum class SimulationSpace { Local, World };
SL_ENUM_NAMES(SimulationSpace, "Local", "World")

// None: nothing; Disable: deactivates the object; Destroy: destroys it.
enum class ParticleStopAction { None, Disable, Destroy };
SL_ENUM_NAMES(ParticleStopAction, "None", "Disable", "Destroy")

struct ParticleBurst {
    float time = 0;         // seconds into each cycle
    int count = 10;         // particles per burst
    int cycles = 1;         // how many times it repeats within a cycle (<= 0: until the cycle ends)
    float interval = 0.01f;  // seconds between repeats

    void reflect(Reflector& r);
};

struct Particle {
    Vec3 position{0};  // in the system's simulation space
    Vec3 velocity{0};  // units per second, same space
    float startSize = 1, size = 1;
    Color startColor, color;
    float age = 0, lifetime = 1;  // seconds
};

class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    // --- Main ---
    float duration = 5;          // = 5 s, one emission cycle
    bool looping = true;         // = on
    bool playOnAwake = true;     // = on: plays (itself only) whenever its object becomes active
    float startDelay = 0;        // = 0 s before the first emission after play()
    Vec2 startLifetime{5, 5};    // = 5 s, (min, max) drawn per particle
    Vec2 startSpeed{5, 5};       // = 5 units/s, (min, max)
    Vec2 startSize{1, 1};        // = 1 unit, (min, max)
    Color startColor;            // = white
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;  // multiplies startColor by its value at age / lifetime
    AnimationCurve sizeOverLifetime;  // multiplies startSize at age / lifetime; empty = 1
    float gravityModifier = 0;   // = 0; 1 falls at 9.81 units/s^2 along world -Y
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;     // = 1000; emission beyond it is dropped
    ParticleStopAction stopAction = ParticleStopAction::None;
    // --- Emission ---
    float rateOverTime = 10;     // = 10 particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // --- Shape ---
    EmitterShape shape;
    // --- Random ---
    bool autoRandomSeed = true;  // = on: seeded once from the world's generator
    int randomSeed = 0;          // with autoRandomSeed off: every play() starts from this seed

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    // Starts from the beginning of a cycle; a system already playing carries
    // on. Child systems (in the object's subtree) follow unless asked not to.
    void play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    // Stops, clears and plays again from the start.
    void restart(bool withChildren = true);
    void emit(int count);  // at once, whatever the state

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    float time() const { return static_cast<float>(cycleTime_); }  // seconds into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // For the renderer: positions are in simulationSpace (see worldPosition).
    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 worldPosition(const Particle& p) const;
    std::vector<ParticleSystem*> childSystems() const;  // in the subtree, depth first, this one excluded

    void simulate(float dt);  // one step (the ParticleSimulation system calls it)

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void reflect(Reflector& r) override;

private:
    void playSelf();
    void emitWindow(double from, double to);
    void spawn(int count);
    void finishIfDone();

    Random random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionPending_ = false;
    double delayLeft_ = 0;
    double cycleTime_ = 0;
    double rateCarry_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace eng

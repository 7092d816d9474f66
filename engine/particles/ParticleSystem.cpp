/*
 * Emits, ages, moves and colours the particles of one effect. awake registers the system with
 * ParticleSimulation, which calls simulate once a frame while the system is active and enabled.
 * simulate updates the live particles, emits new ones through emitWindow and spawn, then lets
 * finishIfDone decide whether the effect is over. Three flags hold the state: playing_ from play
 * until stop or the end, emitting_ while cycles still run, and stopActionPending_ until the stop
 * action has had its turn.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/particles/ParticleSimulation.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;  // units/s^2
// Cycles one step may run through; a tiny duration with a huge step stops here.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

void ParticleBurst::reflect(Reflector& r) {
    r.field("time", time, {0, 3600});
    r.field("count", count, {0, 100000});
    r.field("cycles", cycles);
    r.field("interval", interval, {0.0001f, 3600});
}

// Copies settings only: particles, play state, timers and the random generator are left out, so a
// copy doesn't resume mid-effect. A new setting must be added to this list as well as to reflect.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf<ParticleSystem>(o), duration(o.duration), looping(o.looping), playOnAwake(o.playOnAwake),
      startDelay(o.startDelay), startLifetime(o.startLifetime), startSpeed(o.startSpeed), startSize(o.startSize),
      startColor(o.startColor), useColorOverLifetime(o.useColorOverLifetime), colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime), gravityModifier(o.gravityModifier), simulationSpace(o.simulationSpace),
      maxParticles(o.maxParticles), stopAction(o.stopAction), rateOverTime(o.rateOverTime), bursts(o.bursts),
      shape(o.shape), autoRandomSeed(o.autoRandomSeed), randomSeed(o.randomSeed) {}

void ParticleSystem::reflect(Reflector& r) {
    r.field("duration", duration, {0.05f, 3600});
    r.field("looping", looping);
    r.field("playOnAwake", playOnAwake);
    r.field("startDelay", startDelay, {0, 3600});
    r.field("startLifetime", startLifetime);
    r.field("startSpeed", startSpeed);
    r.field("startSize", startSize);
    r.field("startColor", startColor);
    r.field("useColorOverLifetime", useColorOverLifetime);
    r.field("colorOverLifetime", colorOverLifetime);
    r.field("sizeOverLifetime", sizeOverLifetime);
    r.field("gravityModifier", gravityModifier);
    r.field("simulationSpace", simulationSpace);
    r.field("maxParticles", maxParticles, {0, 100000});
    r.field("stopAction", stopAction);
    r.field("rateOverTime", rateOverTime, {0, 100000});
    r.field("bursts", bursts);
    r.field("shape", shape);
    r.field("autoRandomSeed", autoRandomSeed);
    r.field("randomSeed", randomSeed);
}

// --- Lifecycle ---

void ParticleSystem::awake() {
    world().requireSystem<ParticleSimulation>().add(*this);
    // An automatic seed takes one draw from the world's generator, so it shifts that generator's
    // later results; a fixed seed leaves it alone.
    random_.setSeed(autoRandomSeed ? world().random().next() : static_cast<std::uint64_t>(randomSeed));
}

void ParticleSystem::onEnable() {
    // Runs on every enable, not just the first; onDisable has reset playing_, so the effect starts
    // over.
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    // An inactive effect neither shows nor keeps anything for later.
    particles_.clear();
    // Dropping the pending flag keeps a disabled effect from running its stop action later.
    playing_ = emitting_ = stopActionPending_ = false;
}

// --- Control ---

std::vector<ParticleSystem*> ParticleSystem::childSystems() const {
    std::vector<ParticleSystem*> all = gameObject().getComponentsInChildren<ParticleSystem>(true);
    std::erase(all, this);
    return all;
}

void ParticleSystem::playSelf() {
    // Playing twice changes nothing while the effect runs; restart gets past this by stopping
    // first.
    if (playing_ || !isActiveAndEnabled()) return;
    // Reseeding on each play makes a fixed-seed effect repeat itself, while an automatic seed
    // continues its sequence.
    if (!autoRandomSeed) random_.setSeed(static_cast<std::uint64_t>(randomSeed));
    playing_ = emitting_ = stopActionPending_ = true;
    delayLeft_ = std::max(0.0f, startDelay);
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::play(bool withChildren) {
    playSelf();
    if (withChildren)
        for (ParticleSystem* c : childSystems()) c->playSelf();
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    auto stopOne = [clearParticles](ParticleSystem& s) {
        // stopActionPending_ stays set, so the stop action still runs once the remaining particles
        // have died.
        s.playing_ = s.emitting_ = false;
        if (clearParticles) s.particles_.clear();
    };
    stopOne(*this);
    if (withChildren)
        for (ParticleSystem* c : childSystems()) stopOne(*c);
}

void ParticleSystem::clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : childSystems()) c->particles_.clear();
}

void ParticleSystem::restart(bool withChildren) {
    stop(withChildren, true);
    play(withChildren);
}

// Works without play: simulate moves the particles whether or not playing_ is set.
void ParticleSystem::emit(int count) { spawn(count); }

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

// --- Simulation ---

void ParticleSystem::spawn(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    const bool world = simulationSpace == SimulationSpace::World;
    const Transform& t = transform();
    for (int i = 0; i < count; ++i) {
        const EmitterShape::Sample s = shape.sample(random_);
        Particle p;
        p.lifetime = random_.range(startLifetime.x, startLifetime.y);
        const float speed = random_.range(startSpeed.x, startSpeed.y);
        p.startSize = p.size = random_.range(startSize.x, startSize.y);
        // Tested after all the draws, so a skipped particle uses up as many random numbers as a
        // live one. The negated form also catches NaN.
        if (!(p.lifetime > 0)) continue;  // a particle with no life is never seen
        // In world space the birth transform is baked in, so particles stay behind when the
        // emitter moves; local ones follow it through worldPosition.
        p.position = world ? t.transformPoint(s.position) : s.position;
        p.velocity = (world ? t.transformDirection(s.direction) : s.direction) * speed;
        p.startColor = p.color = startColor;
        if (useColorOverLifetime) p.color = Color::fromVec(startColor.vec() * colorOverLifetime.evaluate(0).vec());
        if (!sizeOverLifetime.empty()) p.size = p.startSize * sizeOverLifetime.evaluate(0);
        particles_.push_back(p);
    }
}

// Covers the half-open span [from, to) of one cycle, so adjoining windows neither miss a burst nor
// fire it twice.
void ParticleSystem::emitWindow(double from, double to) {
    if (to <= from) return;
    rateCarry_ += std::max(0.0f, rateOverTime) * (to - from);
    const int byRate = static_cast<int>(std::floor(rateCarry_));
    // The fraction is kept for later windows: at 10 per second and 0.016 s steps each adds 0.16,
    // so the seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ -= byRate;
    spawn(byRate);
    for (const ParticleBurst& b : bursts) {
        const float interval = std::max(b.interval, 1e-4f);
        // Zero or negative cycles means repeating for the whole duration: 5 s at an interval of 2
        // gives ceil(2.5) = 3 bursts.
        const int cycles = b.cycles > 0 ? b.cycles : static_cast<int>(std::ceil(duration / interval));
        for (int c = 0; c < cycles; ++c) {
            const double at = b.time + static_cast<double>(c) * interval;
            if (at >= to) break;
            if (at >= from) spawn(b.count);
        }
    }
}

void ParticleSystem::simulate(float dt) {
    // The negated test also catches NaN. A bad step counts as 0 rather than returning, so the end
    // check still runs.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    // 1. Live particles. Gravity pulls along world -Y, so a local-space
    // system sees it turned into its own frame.
    const Vec3 down(0, -kGravity * gravityModifier, 0);
    const Vec3 fall = simulationSpace == SimulationSpace::World ? down : transform().inverseTransformDirection(down);
    // Ageing and removal come first, so every survivor has age below lifetime and the life
    // fraction used below stays under 1.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        const float life = p.age / p.lifetime;
        p.size = sizeOverLifetime.empty() ? p.startSize : p.startSize * sizeOverLifetime.evaluate(life);
        p.color = useColorOverLifetime ? Color::fromVec(p.startColor.vec() * colorOverLifetime.evaluate(life).vec())
                                       : p.startColor;
    }

    // 2. Emission.
    if (emitting_) {
        double left = dt;
        // The start delay eats into the step and the rest still emits: 0.01 s of delay in a 0.016
        // s step leaves 0.006 s.
        const double used = std::min(left, delayLeft_);
        delayLeft_ -= used;
        left -= used;
        // The floor keeps a zero duration from making zero-length cycles that would never use up
        // the step.
        const double cycle = std::max(0.05f, duration);
        for (int n = 0; left > 0 && emitting_ && n < kMaxCyclesPerStep; ++n) {
            const bool endsCycle = left >= cycle - cycleTime_;
            // Windows are cut at the cycle's end so that bursts fire again in the next one. With a
            // 1 s cycle at 0.9, a step of 0.3 runs 0.1 to the end, then 0.2 from the new start.
            const double step = endsCycle ? cycle - cycleTime_ : left;
            emitWindow(cycleTime_, cycleTime_ + step);
            cycleTime_ += step;
            left -= step;
            if (endsCycle) {
                if (looping) cycleTime_ = 0;
                else emitting_ = false;
            }
        }
    }

    // 3. End.
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    // Particles still alive keep the effect going after emission ends, so the stop action waits
    // for the last one.
    if (emitting_ || !particles_.empty()) return;
    playing_ = false;
    if (!stopActionPending_) return;
    // Cleared before acting, so the action runs once per play.
    stopActionPending_ = false;
    if (stopAction == ParticleStopAction::Disable) gameObject().setActive(false);
    else if (stopAction == ParticleStopAction::Destroy) world().destroy(gameObject());
}

}  // namespace eng

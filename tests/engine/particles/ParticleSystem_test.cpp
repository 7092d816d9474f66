/*
 * Runs particle systems inside a real world at 60 frames per second and counts, locates or times
 * their particles. A system is configured first, then attached to an object, and from there the
 * world's frames drive it unless play() or stop() is called. Two states are kept apart throughout:
 * emitting ends with the duration of a non-looping system, while playing goes on until its last
 * particle has died. Seeds are fixed, so the results repeat.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;

// A burst-only effect; configured before it is attached, as content would be.
std::unique_ptr<ParticleSystem> effect(float duration, bool looping, float lifetime) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->duration = duration;
    ps->looping = looping;
    // The range has equal ends, so every particle lives exactly this long and the tests can
    // predict when the last one dies.
    ps->startLifetime = {lifetime, lifetime};
    ps->rateOverTime = 0;
    // With automatic seeding off, the seed below decides the random values and a run can be
    // repeated.
    ps->autoRandomSeed = false;
    ps->randomSeed = 7;
    return ps;
}

// Ownership passes to the object; the returned reference is for looking at the system while that
// object lives. The downcast holds because the component handed over is a ParticleSystem.
ParticleSystem& attach(GameObject& go, std::unique_ptr<ParticleSystem> ps) {
    return static_cast<ParticleSystem&>(go.attach(std::move(ps)));
}

}  // namespace

TEST(ParticleSystem, BurstsEmitTheirCountsAtTheirTimes) {
    World world;
    auto ps = effect(1, false, 5);
    ps->bursts = {{0.0f, 30, 1, 0.01f}, {0.5f, 5, 3, 0.1f}};  // 30 at once; 5 at 0.5, 0.6 and 0.7
    // The cap leaves room for 30 + 5 + 5. With a lifetime of 5 s nothing dies during the test, so
    // the counts show emission alone.
    ps->maxParticles = 40;
    GameObject& go = world.createObject("Confetti");
    ParticleSystem& sys = attach(go, std::move(ps));

    world.runFrames(1, kFrame);
    EXPECT_EQ(sys.particleCount(), 30);
    world.runFrames(30, kFrame);  // 0.517 s
    EXPECT_EQ(sys.particleCount(), 35);
    world.runFrames(30, kFrame);  // 1.017 s: the third repeat is cut by maxParticles
    EXPECT_EQ(sys.particleCount(), 40);
    EXPECT_FALSE(sys.isEmitting());
}

TEST(ParticleSystem, RateEmitsEvenlyAcrossFrames) {
    World world;
    auto ps = effect(5, true, 10);
    ps->rateOverTime = 30;
    GameObject& go = world.createObject("Flame");
    ParticleSystem& sys = attach(go, std::move(ps));
    world.runFrames(60, kFrame);
    // One second at 30 per second gives 30. The slack of one allows for a particle due right at
    // the edge of the last frame.
    EXPECT_NEAR(sys.particleCount(), 30, 1);
}

TEST(ParticleSystem, NonLoopingStopsAfterDurationPlusLifetime) {
    World world;
    auto ps = effect(1, false, 0.5f);
    ps->rateOverTime = 20;
    GameObject& go = world.createObject("Splash");
    ParticleSystem& sys = attach(go, std::move(ps));

    // The duration is over, so emission has stopped, but particles with up to 0.5 s left keep the
    // system playing.
    world.runFor(1.0, kFrame);
    EXPECT_TRUE(sys.isPlaying());
    EXPECT_FALSE(sys.isEmitting());
    world.runFor(0.45, kFrame);  // the last particles were born just before 1 s
    EXPECT_TRUE(sys.isPlaying());
    // Now at 1.55 s, past 1 + 0.5, when even the latest particle has died.
    world.runFor(0.1, kFrame);
    EXPECT_FALSE(sys.isPlaying());
    EXPECT_EQ(sys.particleCount(), 0);

    sys.play();  // a finished system plays again from the start
    world.runFrames(1, kFrame);
    EXPECT_TRUE(sys.isEmitting());
}

TEST(ParticleSystem, LoopingRunsNewCyclesWithTheirBursts) {
    World world;
    auto ps = effect(0.5f, true, 0.2f);
    ps->bursts = {{0.0f, 4, 1, 0.01f}};
    GameObject& go = world.createObject("Sparkle");
    ParticleSystem& sys = attach(go, std::move(ps));
    int bursts = 0, before = 0;
    for (int f = 0; f < 170; ++f) {  // 2.83 s: cycles start at 0, 0.5 ... 2.5
        world.runFrames(1, kFrame);
        // Particles live 0.2 s and a cycle lasts 0.5 s, so the count is back at zero before each
        // new burst. Every rise in the count is therefore exactly one burst.
        if (sys.particleCount() > before) ++bursts;
        before = sys.particleCount();
    }
    EXPECT_EQ(bursts, 6);
    EXPECT_TRUE(sys.isPlaying());
}

TEST(ParticleSystem, StopKeepsParticlesUnlessCleared) {
    World world;
    auto ps = effect(5, true, 1);
    ps->bursts = {{0.0f, 10, 1, 0.01f}};
    GameObject& go = world.createObject("Flame");
    ParticleSystem& sys = attach(go, std::move(ps));
    world.runFrames(2, kFrame);

    // Without arguments stop() ends emission only; the ten living particles run out their 1 s
    // lifetime.
    sys.stop();
    EXPECT_FALSE(sys.isPlaying());
    EXPECT_EQ(sys.particleCount(), 10);
    world.runFor(1.1, kFrame);
    EXPECT_EQ(sys.particleCount(), 0);

    sys.play();
    // A frame has to run between play() and stop() so that the burst at time 0 has particles for
    // the clearing stop to remove. The first argument includes child systems, the second clears.
    world.runFrames(1, kFrame);
    sys.stop(true, true);
    EXPECT_EQ(sys.particleCount(), 0);
}

TEST(ParticleSystem, PlayAndStopCascadeToChildSystemsUnlessAskedNotTo) {
    World world;
    GameObject& root = world.createObject("Bang");
    GameObject& child = world.createObject("Sparks", &root.transform());
    GameObject& grandChild = world.createObject("Smoke", &child.transform());
    auto quiet = [] {
        auto ps = effect(1, true, 1);
        // Nothing may start by itself here, or the checks could not tell a cascade from an
        // automatic start.
        ps->playOnAwake = false;
        return ps;
    };
    ParticleSystem& a = attach(root, quiet());
    ParticleSystem& b = attach(child, quiet());
    ParticleSystem& c = attach(grandChild, quiet());

    a.play(false);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    // The root is already playing from the call above, and the second play() must still reach the
    // child and, through it, the grandchild.
    a.play();
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    a.stop(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    a.stop();
    EXPECT_FALSE(b.isPlaying());
    EXPECT_FALSE(c.isPlaying());
}

TEST(ParticleSystem, SameSeedGivesTheSameParticlesAndAnotherSeedDiffers) {
    World world;
    // Each run builds, samples and destroys its own object in the shared world. The positions are
    // copied out before the object goes, and world time differs between runs, so equal results
    // must come from the seed.
    auto run = [&](int seed) {
        auto ps = effect(1, false, 2);
        ps->randomSeed = seed;
        ps->shape.type = ParticleShape::Sphere;
        ps->startSpeed = {1, 4};
        ps->bursts = {{0.0f, 20, 1, 0.01f}};
        GameObject& go = world.createObject("Poof");
        ParticleSystem& sys = attach(go, std::move(ps));
        world.runFrames(10, kFrame);
        std::vector<Vec3> out;
        for (const Particle& p : sys.particles()) out.push_back(p.position);
        world.destroy(go);
        return out;
    };
    const std::vector<Vec3> first = run(3), again = run(3), other = run(4);
    // Without this check two empty lists would count as equal.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(ParticleSystem, ParticlesMoveFallAndStayInsideTheirShape) {
    World world;
    auto ps = effect(1, false, 5);
    ps->shape.type = ParticleShape::Cone;
    ps->shape.radius = 0.5f;
    ps->shape.angle = 30;
    ps->startSpeed = {2, 2};
    ps->gravityModifier = 1;
    // Particles are held in world coordinates, so the checks below subtract the object's x of 10.
    ps->simulationSpace = SimulationSpace::World;
    ps->bursts = {{0.0f, 50, 1, 0.01f}};
    GameObject& go = world.createObject("Fountain");
    go.transform().setPosition({10, 0, 0});
    ParticleSystem& sys = attach(go, std::move(ps));
    world.runFrames(1, kFrame);
    for (const Particle& p : sys.particles()) {
        // After the birth frame the particles still lie on the base disc of the cone, at z = 0 and
        // within the radius of 0.5; their motion starts in the following frame.
        EXPECT_LE(glm::length(Vec2(p.position.x - 10, p.position.y)), 0.5f + 1e-4f);
        EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);
        // Speed is 2 and the direction leans at most 30 degrees from z, so the z part is at least
        // 2 * 0.866 = 1.73.
        EXPECT_GE(p.velocity.z, 2 * std::cos(30 * kDeg2Rad) - 1e-4f);  // within the spread
    }
    // Both samples are copies, since the system rewrites its particles each frame. No particle
    // dies within the half second, so the front one is compared with itself.
    const Particle first = sys.particles().front();
    world.runFrames(30, kFrame);
    const Particle later = sys.particles().front();
    // Thirty frames are 0.5 s, so gravity changes the speed by -4.905.
    EXPECT_NEAR(later.velocity.y - first.velocity.y, -9.81f * 30 * kFrame, 1e-3f);
    EXPECT_GT(later.position.z, first.position.z + 0.8f);  // at least 2 cos 30 * 0.5 s
}

TEST(ParticleSystem, DeactivationClearsAndPlayOnAwakeStartsAgain) {
    World world;
    auto ps = effect(1, false, 3);
    ps->bursts = {{0.0f, 8, 1, 0.01f}};
    GameObject& go = world.createObject("Heart");
    ParticleSystem& sys = attach(go, std::move(ps));
    // Emission ended at 1 s but the 3 s particles are still alive, so the zero below comes from
    // the deactivation.
    world.runFor(1.5, kFrame);
    EXPECT_FALSE(sys.isEmitting());
    go.setActive(false);
    EXPECT_EQ(sys.particleCount(), 0);
    go.setActive(true);
    EXPECT_TRUE(sys.isPlaying());
    // The burst at time 0 fires again, which shows that reactivation starts from the beginning and
    // does not resume at 1.5 s.
    world.runFrames(1, kFrame);
    EXPECT_EQ(sys.particleCount(), 8);
}

TEST(ParticleSystem, StopActionDeactivatesWhenTheLastParticleDies) {
    World world;
    auto ps = effect(0.2f, false, 0.3f);
    ps->bursts = {{0.0f, 3, 1, 0.01f}};
    ps->stopAction = ParticleStopAction::Disable;
    GameObject& go = world.createObject("Puff");
    attach(go, std::move(ps));
    // Emission ended at 0.2 s, yet the burst lives until 0.3 s, so the object must stay active at
    // 0.25 s and go inactive by 0.35 s.
    world.runFor(0.25, kFrame);
    EXPECT_TRUE(go.activeSelf());
    world.runFor(0.1, kFrame);
    EXPECT_FALSE(go.activeSelf());
}

/*
 * Follows effects through ParticleManager: the first spawn of a type clones its template, and
 * later spawns move and replay that same clone until it is destroyed. The clone is held in the
 * entry's particleHolder and is switched off its duration plus 2 s after a spawn. The fixture
 * builds small templates and managers in code, sets the device memory through the fakes, and
 * resets the static Instance around each test. Time passes only when a test steps the world, so
 * the switch-off times can be checked closely.
 */
#include "game/presentation/ParticleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "game/services/Fakes.h"

using game::ParticleClass;
using game::ParticleManager;
using game::ParticleType;

namespace {

constexpr float kFrame = 1.0f / 60;
const eng::Vec3 kZero(0);

ParticleClass entry(ParticleType type, eng::GameObject* effect) {
    ParticleClass e;
    e.Type = type;
    e.Particle = effect;
    return e;
}

struct ParticleManagerTest : ::testing::Test {
    eng::World world;
    game::testing::ServiceFakes fakes;  // fakes.ads.ram is the device memory

    void SetUp() override { ParticleManager::ResetInstance(); }
    void TearDown() override { ParticleManager::ResetInstance(); }

    // An effect template: a root system of `duration` seconds and a quiet child.
    eng::GameObject& makeTemplate(const char* name, float duration = 1, bool looping = false) {
        eng::GameObject& root = world.createUnderConstruction(name);
        // A turn other than zero lets a test tell a rotation kept from the template apart from one
        // that was reset.
        root.transform().setLocalEulerAngles({-90, 0, 0});
        auto& system = root.addComponent<eng::ParticleSystem>();
        system.duration = duration;
        system.looping = looping;
        // Off, so that a playing root system shows that the manager started it.
        system.playOnAwake = false;
        auto& child = world.createUnderConstruction("Child", &root.transform()).addComponent<eng::ParticleSystem>();
        // Off as well, so the child would play only if the manager reached below the root.
        child.playOnAwake = false;
        // Marked last, once the components and the child are in place, so clones get the complete
        // effect.
        world.markTemplate(root);
        return root;
    }

    ParticleManager& makeManager(std::vector<ParticleClass> data) {
        eng::GameObject& root = world.createUnderConstruction("ParticleManager");
        // The entries go in before finishConstruction, so the manager already has them when it
        // wakes.
        root.addComponent<ParticleManager>().particleData = std::move(data);
        world.finishConstruction(root);
        return *root.getComponent<ParticleManager>();
    }
    ParticleManager& makeManager() {
        return makeManager({entry(ParticleType::ItemPick, &makeTemplate("ItemPickFx")),
                            entry(ParticleType::CakeHit, &makeTemplate("CakeHitFx"))});
    }

    // Allows for float error from parent transforms and from turning quaternions back into angles.
    static bool approx(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(a - b) < 1e-4f; }
};

}  // namespace

TEST_F(ParticleManagerTest, DevicesBelowTwoAndAHalfGigabytesShowNothing) {
    struct Case {
        float ram;
        bool shown;
    };
    // The limit itself counts as enough memory: 2.49 shows nothing and 2.5 does.
    for (const Case c : {Case{2.4f, false}, Case{2.49f, false}, Case{2.5f, true}, Case{6.0f, true}}) {
        // All four managers live in one world. Without the reset, each one after the first would
        // find Instance taken and remove itself.
        ParticleManager::ResetInstance();
        fakes.ads.ram = c.ram;
        ParticleManager& manager = makeManager();
        eng::GameObject* shown = manager.spawnParticles(ParticleType::ItemPick, {1, 2, 3}, kZero, nullptr);
        EXPECT_EQ(shown != nullptr, c.shown) << c.ram;
        // Counts children to show that the check comes before the cloning, so a weak device
        // doesn't pay for a hidden clone.
        EXPECT_EQ(manager.transform().childCount(), c.shown ? 1u : 0u) << c.ram;  // no clone made below
        EXPECT_EQ(manager.particleData[0].particleHolder.empty(), !c.shown) << c.ram;
    }
}

TEST_F(ParticleManagerTest, ATypeWithoutAnEntryShowsNothing) {
    ParticleManager& manager = makeManager();
    EXPECT_EQ(manager.spawnParticles(ParticleType::heartPoof, {1, 0, 0}, kZero, nullptr), nullptr);
    EXPECT_EQ(manager.transform().childCount(), 0u);
}

TEST_F(ParticleManagerTest, SpawnClonesOnceUnderTheManagerAndPlaysTheRootOnly) {
    ParticleManager& manager = makeManager();
    eng::GameObject* first = manager.spawnParticles(ParticleType::CakeHit, {1, 2, 3}, kZero, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &manager.transform());
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FALSE(first->isTemplate());
    auto* root = first->getComponent<eng::ParticleSystem>();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(first->transform().child(0)->gameObject().getComponent<eng::ParticleSystem>()->isPlaying());

    // Half a second into a 1 s effect, so the second spawn meets a clone that is still on and must
    // reuse it.
    world.runFrames(30, kFrame);
    eng::GameObject* again = manager.spawnParticles(ParticleType::CakeHit, {4, 5, 6}, kZero, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(manager.transform().childCount(), 1u);
    EXPECT_TRUE(approx(again->transform().position(), {4, 5, 6}));
}

TEST_F(ParticleManagerTest, ZeroPositionAndZeroRotationLeaveTheEffectAsItWas) {
    ParticleManager& manager = makeManager();
    eng::GameObject* fx = manager.spawnParticles(ParticleType::ItemPick, {1, 2, 3}, kZero, nullptr);
    ASSERT_NE(fx, nullptr);
    const eng::Quat templateTurn = fx->transform().rotation();  // zero rotation keeps the template's
    // The template's -90 degrees reads back as 270, the same turn.
    EXPECT_TRUE(approx(fx->transform().eulerAngles(), {270, 0, 0}));

    manager.spawnParticles(ParticleType::ItemPick, kZero, kZero, nullptr);
    // A zero position leaves the clone where the last spawn put it, not at the origin.
    EXPECT_TRUE(approx(fx->transform().position(), {1, 2, 3}));
    // A quaternion and its negative are the same turn, so the absolute dot product is compared
    // with 1.
    EXPECT_GT(std::abs(glm::dot(fx->transform().rotation(), templateTurn)), 1 - 1e-6f);

    // One small component is enough to make a position count as given. The rotation replaces the
    // template's turn and isn't added to it, hence exactly 90 about y.
    manager.spawnParticles(ParticleType::ItemPick, {0, 0, 0.001f}, {0, 90, 0}, nullptr);
    EXPECT_TRUE(approx(fx->transform().position(), {0, 0, 0.001f}));
    EXPECT_TRUE(approx(fx->transform().eulerAngles(), {0, 90, 0}));
}

TEST_F(ParticleManagerTest, AParentTakesTheEffectAndKeepsItAfterwards) {
    ParticleManager& manager = makeManager();
    eng::GameObject& cake = world.createObject("Cake");
    cake.transform().setPosition({0, 0, 10});
    eng::GameObject* fx = manager.spawnParticles(ParticleType::ItemPick, {0, 0.5f, 10}, kZero, &cake.transform());
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().parent(), &cake.transform());
    // The position passed in is in world space: z 10 under a cake at z 10 becomes a local z of 0.
    EXPECT_TRUE(approx(fx->transform().localPosition(), {0, 0.5f, 0}));

    world.runFor(4.0, kFrame);  // the effect has ended and been switched off
    EXPECT_FALSE(fx->activeSelf());
    // Switching off doesn't bring the clone back under the manager, so it shares the fate of its
    // last parent.
    EXPECT_EQ(fx->transform().parent(), &cake.transform());

    eng::GameObject& other = world.createObject("Other");
    // The same clone is taken from the cake, given to the new parent and switched on again.
    EXPECT_EQ(manager.spawnParticles(ParticleType::ItemPick, {0, 1, 0}, kZero, &other.transform()), fx);
    EXPECT_EQ(fx->transform().parent(), &other.transform());
    EXPECT_TRUE(fx->activeSelf());
}

// Spawns at 0 s and 0.5 s of a 1 s effect: the first switch-off (at 3 s) wins.
TEST_F(ParticleManagerTest, TheFirstSwitchOffComesDurationPlusTwoSecondsAfterTheFirstSpawn) {
    ParticleManager& manager = makeManager();
    eng::GameObject* fx = manager.spawnParticles(ParticleType::CakeHit, {1, 0, 0}, kZero, nullptr);
    world.runFor(0.5, kFrame);
    // On its own this spawn would switch the effect off at 3.5 s, so finding it off at 3.4 s
    // proves that the first timer still applies.
    EXPECT_EQ(manager.spawnParticles(ParticleType::CakeHit, {2, 0, 0}, kZero, nullptr), fx);

    struct Row {
        double at;  // seconds since the first spawn
        bool active;
    };
    // The extra frame at 3 s allows for the switch-off landing on the next step. The row at 3.6 s
    // lies after the second timer, which must not turn the effect on again.
    for (const Row row : {Row{2.9, true}, Row{3.0 + kFrame, false}, Row{3.4, false}, Row{3.6, false}}) {
        // The first spawn was at time zero, so the world clock doubles as the time since then and
        // the difference is what remains to run.
        world.runFor(row.at - world.time().time, kFrame);
        EXPECT_EQ(fx->activeSelf(), row.active) << "at " << row.at << " s";
    }
}

TEST_F(ParticleManagerTest, ALoopingEffectStaysOn) {
    ParticleManager& manager = makeManager({entry(ParticleType::Happy, &makeTemplate("Loop", 1, true))});
    eng::GameObject* fx = manager.spawnParticles(ParticleType::Happy, {1, 0, 0}, kZero, nullptr);
    // A one-shot of the same duration would be off after 3 s.
    world.runFor(10.0, kFrame);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(fx->getComponent<eng::ParticleSystem>()->isPlaying());
}

TEST_F(ParticleManagerTest, AnEffectDestroyedWithItsParentIsClonedAfresh) {
    struct Case {
        const char* what;
        int framesAfterDestroy;  // 0: asked again in the frame the cake goes
    };
    for (const Case c : {Case{"after the frame", 1}, Case{"in the same frame", 0}}) {
        ParticleManager::ResetInstance();
        ParticleManager& manager = makeManager();
        eng::GameObject& cake = world.createObject("Cake");
        // The clone sits under the cake and so is destroyed with it. The Ref then reads as empty,
        // where a plain pointer would dangle.
        eng::Ref<eng::GameObject> old = manager.spawnParticles(ParticleType::ItemPick, {0, 1, 0}, kZero, &cake.transform());
        eng::destroy(cake);
        // With 0 frames nothing runs between the destroy and the next spawn, so the manager must
        // not hand back a clone that is about to go.
        world.runFrames(c.framesAfterDestroy, kFrame);

        eng::GameObject* fresh = manager.spawnParticles(ParticleType::ItemPick, {0, 2, 0}, kZero, nullptr);
        ASSERT_NE(fresh, nullptr) << c.what;
        EXPECT_NE(fresh, old.get()) << c.what;
        // The new clone starts under the manager and not under the parent the old one had.
        EXPECT_EQ(fresh->transform().parent(), &manager.transform()) << c.what;
        EXPECT_TRUE(fresh->activeInHierarchy()) << c.what;
        world.runFor(4.0, kFrame);  // both switch-offs run; the first one's holder is long gone
        EXPECT_TRUE(old.empty()) << c.what;
        EXPECT_FALSE(fresh->activeSelf()) << c.what;
    }
}

TEST_F(ParticleManagerTest, AnEntryWithoutATemplateIsReported) {
    game::testing::LogCapture log;
    ParticleManager& manager = makeManager({entry(ParticleType::Angry, nullptr)});
    EXPECT_EQ(manager.spawnParticles(ParticleType::Angry, {0, 2, 0}, kZero, nullptr), nullptr);
    // The message gives both the index and the type name, so the faulty entry can be found in the
    // list.
    EXPECT_TRUE(log.anyErrorContains("particleData[0] (Angry) has no Particle template"));
}

TEST_F(ParticleManagerTest, ALaterManagerRemovesItselfAndTheFirstOutlivesSceneLoads) {
    std::vector<eng::Ref<ParticleManager>> made;
    // Each load of the scene builds another manager, and the Refs show afterwards which of them
    // still exist.
    world.registerScene("game", [&](eng::World&) { made.emplace_back(&makeManager()); });
    world.loadSceneNow("game");
    eng::GameObject* fx = made[0]->spawnParticles(ParticleType::ItemPick, {1, 0, 0}, kZero, nullptr);

    world.loadSceneNow("game");
    // One frame lets the second manager's removal take effect before the Refs are read.
    world.runFrames(1, kFrame);
    EXPECT_TRUE(made[1].empty());
    ASSERT_FALSE(made[0].empty());
    EXPECT_EQ(ParticleManager::Instance.get(), made[0].get());
    EXPECT_EQ(world.findObjectsOfType<ParticleManager>().size(), 1u);
    // Its clone went through the load with it, and is still the one in use.
    EXPECT_EQ(ParticleManager::Instance->spawnParticles(ParticleType::ItemPick, {2, 0, 0}, kZero, nullptr), fx);
}

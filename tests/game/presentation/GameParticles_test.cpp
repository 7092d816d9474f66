/*
 * Loads the particle effect prefabs from the content directory and checks them both as data and in
 * use. GameParticles::particleData turns the files into one entry per ParticleType, and
 * buildParticleManager makes a manager that spawns them. The fixture registers the component types
 * and sets the content root before either is called, and it clears the manager's static instance
 * around each test. The last test swaps in a damaged copy of the content to see how a bad file is
 * handled.
 */
#include "game/presentation/GameParticles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlesComponents.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/PresentationModule.h"
#include "game/services/Fakes.h"

using game::GameParticles;
using game::ParticleManager;
using game::ParticleType;

namespace {

constexpr float kFrame = 1.0f / 60;

struct GameParticlesTest : ::testing::Test {
    eng::World world;
    game::testing::ServiceFakes fakes;
    eng::Resources& resources = eng::Resources::of(world);

    void SetUp() override {
        // The prefab files name their components by type, as in "ParticleSystem", so the registry
        // is filled before anything is loaded.
        eng::registerCoreComponents(eng::ComponentRegistry::instance());
        eng::registerParticlesComponents(eng::ComponentRegistry::instance());
        game::registerPresentationComponents(eng::ComponentRegistry::instance());
        resources.setContentRoot(SUGARLINE_CONTENT_DIR);
        ParticleManager::ResetInstance();
    }
    void TearDown() override { ParticleManager::ResetInstance(); }
};

}  // namespace

TEST_F(GameParticlesTest, EveryEffectIsAOneShotSystemThatEmits) {
    game::testing::LogCapture log;
    const auto data = GameParticles::particleData(resources);
    // Stops the test here if an effect is left out, since the loop below indexes data by type
    // number. The captured errors are printed to tell which file failed.
    ASSERT_EQ(data.size(), static_cast<std::size_t>(game::kParticleTypeCount)) << ::testing::PrintToString(log.errors);
    for (int i = 0; i < game::kParticleTypeCount; ++i) {
        const char* name = enumNames(ParticleType{}).nameOf(i);
        EXPECT_EQ(static_cast<int>(data[i].Type), i);
        ASSERT_TRUE(data[i].Particle) << name;
        EXPECT_TRUE(data[i].Particle->isTemplate()) << name;
        auto* system = data[i].Particle->getComponent<eng::ParticleSystem>();
        ASSERT_NE(system, nullptr) << name;
        EXPECT_FALSE(system->looping) << name;  // the manager switches them off after duration + 2 s
        EXPECT_LE(system->duration, 1.5f) << name;
        EXPECT_FALSE(system->bursts.empty()) << name;
    }
}

TEST_F(GameParticlesTest, TheBuiltManagerShowsEveryEffectAndSwitchesItOff) {
    eng::GameObject& root = game::buildParticleManager(world);
    ASSERT_EQ(ParticleManager::Instance.get(), root.getComponent<ParticleManager>());
    EXPECT_TRUE(root.persistent());
    for (int i = 0; i < game::kParticleTypeCount; ++i) {
        const auto type = static_cast<ParticleType>(i);
        // The y of 1 keeps the position non-zero for type 0 as well, because the manager takes a
        // zero position to mean none was given.
        eng::GameObject* fx = ParticleManager::Instance->spawnParticles(type, {float(i), 1, 0}, {0, 0, 0}, nullptr);
        ASSERT_NE(fx, nullptr) << i;
        world.runFrames(3, kFrame);
        EXPECT_GT(fx->getComponent<eng::ParticleSystem>()->particleCount(), 0) << enumNames(type).nameOf(i);
    }
    // Durations are at most 1.5 s and the switch-off comes 2 s after that, so 4 s covers even the
    // last effect spawned.
    world.runFor(4.0, kFrame);
    // With a null parent the effects stay under the manager, so its children are the whole set to
    // check.
    for (eng::Transform* fx : root.transform().children()) EXPECT_FALSE(fx->gameObject().activeSelf()) << fx->gameObject().name;
}

TEST_F(GameParticlesTest, ABrokenEffectFileIsReportedAndTheOthersStillLoad) {
    game::testing::TempDir dir("particles");
    // Starts from the real prefabs so that the one file overwritten next is the sole difference.
    std::filesystem::copy(SUGARLINE_CONTENT_DIR "/prefabs", dir.path() / "prefabs", std::filesystem::copy_options::recursive);
    // The duration is text where a number belongs, so the JSON parses but the component can't be
    // read from it.
    std::ofstream(dir.path() / "prefabs/particles/Angry.json") << R"({"name": "Angry", "components": [{"type": "ParticleSystem", "duration": "long"}]})";
    resources.setContentRoot(dir.path());

    game::testing::LogCapture log;
    const auto data = GameParticles::particleData(resources);
    EXPECT_EQ(data.size(), static_cast<std::size_t>(game::kParticleTypeCount - 1));
    for (const auto& entry : data) EXPECT_NE(entry.Type, ParticleType::Angry);
    EXPECT_TRUE(log.anyErrorContains("particle effect Angry is left out: prefabs/particles/Angry.json"))
        << ::testing::PrintToString(log.errors);
}

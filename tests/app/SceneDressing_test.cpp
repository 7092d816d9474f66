// The shipped game scene is laid out by the flow and dressed by the presentation
// through the interfaces the lower folders own: the process-wide managers exist,
// the screens carry their UI animations, the advert loading overlay is the
// presentation's panel, and the sound a joining cake raises reaches the sound manager.
#include "engine/core/World.h"
#include "game/flow/GameScene.h"
#include "game/presentation/AdLoadingPanel.h"
#include "game/presentation/AnimationControll.h"
#include "game/presentation/AnimationHandler.h"
#include "game/presentation/EnableWithDelay.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/PerformanceHandler.h"
#include "game/presentation/PlayAnimation.h"
#include "game/presentation/SoundManager.h"
#include "game/services/AdLoading.h"
#include "tests/app/AppScenario.h"

TEST(SceneDressing, TheShippedSceneIsDressedByThePresentation) {
    using namespace apptest;
    TempData temp("dressing");
    resetProcessState();
    app::GameSession session(botOptions(temp.dir), SUGARLINE_CONTENT_DIR);
    eng::World& world = session.world();
    ASSERT_EQ(world.sceneName(), game::kGameSceneName);

    ASSERT_NE(game::SoundManager::Instance.get(), nullptr);
    EXPECT_NE(game::ParticleManager::Instance.get(), nullptr);
    EXPECT_NE(game::PerformanceHandler::Instance.get(), nullptr);
    EXPECT_NE(dynamic_cast<game::AdLoadingPanel*>(game::AdLoading::Instance.get()), nullptr);
    EXPECT_FALSE(world.findObjectsOfType<game::AnimationControll>(true).empty()) << "buttons squeeze on a click";
    EXPECT_FALSE(world.findObjectsOfType<game::AnimationHandler>(true).empty()) << "cards ease in";
    EXPECT_NE(world.findObjectOfType<game::EnableWithDelay>(true), nullptr) << "the stars pop in";
    EXPECT_NE(world.findObjectOfType<game::PlayAnimation>(true), nullptr) << "the swipe hint plays";

    // The run's cue reaches the live manager: when the bot steers the first loose cake
    // into the stack, its sound's entry is gated for a moment after it played.
    game::SoundManager& sounds = *game::SoundManager::Instance;
    bool joinedSoundPlayed = false;
    EXPECT_TRUE(runUntil(world, [&] {
        for (const game::SoundClass& entry : sounds.soundData)
            if (entry.Type == game::SoundType::PickGoodObj && !entry.canSound) joinedSoundPlayed = true;
        return joinedSoundPlayed;
    }, 30));
}

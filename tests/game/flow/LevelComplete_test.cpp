/*
 * Checks that activating an object holding LevelComplete stops the background tune and stores that
 * a level has been played. The fixture builds a sound manager with a playing source, plus a screen
 * that starts out inactive; show() activates it and steps one frame, so the component's start work
 * runs inside the test. The manager is reached through a static instance that outlives a world,
 * which is why it is reset both before and after each test.
 */
#include "game/flow/LevelComplete.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sound/AudioMixer.h"
#include "engine/sound/AudioSource.h"
#include "game/flow/GameManager.h"
#include "game/presentation/SoundManager.h"

using game::GameManager;
using game::LevelComplete;
using game::SoundManager;

namespace {

// A sound manager playing the background tune, and the completion screen hidden.
struct LevelCompleteTest : ::testing::Test {
    eng::World world;
    SoundManager* sound = nullptr;
    eng::AudioSource* music = nullptr;
    eng::GameObject* screen = nullptr;

    void SetUp() override {
        SoundManager::ResetInstance();
        world.requireSystem<eng::AudioMixer>().addClip(eng::AudioClip::tone("tune", 440, 0.5f));
        // Both objects stay under construction until playOnAwake, soundData and BgSound are set,
        // so finishConstruction meets a fully wired manager.
        eng::GameObject& root = world.createUnderConstruction("SoundManager");
        music = &world.createUnderConstruction("BgSound", &root.transform()).addComponent<eng::AudioSource>();
        music->playOnAwake = false;
        sound = &root.addComponent<SoundManager>();
        sound->soundData = {{game::SoundType::BG, {"tune"}, true}};
        sound->BgSound = music;
        world.finishConstruction(root);
        sound->PlayBG(game::SoundType::BG, 1);

        screen = &world.createObject("LevelCompleteScreen");
        // The screen goes inactive before the component is added, so LevelComplete cannot start
        // until show() activates it.
        screen->setActive(false);
        screen->addComponent<LevelComplete>();
    }
    void TearDown() override { SoundManager::ResetInstance(); }

    void show() {
        screen->setActive(true);
        world.step(1.0f / 60);
    }
};

}  // namespace

TEST_F(LevelCompleteTest, ShowingTheScreenStopsTheMusicAndMarksALevelPlayed) {
    struct Row {
        const char* what;
        bool musicPlaying;
        int storedPlayed;  // -1: absent
    };
    const Row rows[] = {{"music on, nothing played yet", true, 0},
                        {"music already off", false, -1},
                        {"a level played before", true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        world.prefs().deleteAll();
        if (row.storedPlayed >= 0) world.prefs().setInt("OneLevelPlayed", row.storedPlayed);
        if (row.musicPlaying) music->play();
        else music->stop();
        // Components added for earlier rows have already started and would not stop the music
        // again, so each row needs a fresh one.
        LevelComplete& fresh = screen->addComponent<LevelComplete>();  // a screen that has not started yet
        show();
        EXPECT_TRUE(fresh.started());
        EXPECT_FALSE(music->isPlaying());
        EXPECT_TRUE(GameManager::OneLevelPlayed());
        // The default of -1 keeps an absent key apart from a stored 0 or 1.
        EXPECT_EQ(world.prefs().getInt("OneLevelPlayed", -1), 1);
        screen->setActive(false);
    }
}

TEST_F(LevelCompleteTest, OnlyTheFirstShowingInTheSceneStopsTheMusic) {
    show();
    EXPECT_FALSE(music->isPlaying());
    screen->setActive(false);
    sound->PlayBG(game::SoundType::BG, 1);  // the music came back meanwhile
    show();
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(LevelCompleteTest, WithoutASoundManagerTheLevelStillCountsAsPlayed) {
    world.destroy(sound->gameObject());
    // The destroyed manager is gone only once a frame has run, and the assertion below makes sure
    // of it before the screen is shown.
    world.step(1.0f / 60);
    ASSERT_EQ(SoundManager::Instance.get(), nullptr);
    show();
    EXPECT_TRUE(GameManager::OneLevelPlayed());
}

/*
 * Runs the settings panel against a real store in a temporary folder, so that a restart can be
 * played through. Each Start builds a world on that folder, with a sound manager and a panel whose
 * two switches show the sprites "on" and "off". Tests press the panel's buttons and read the
 * sprites, the music volume, the stored values and the recorded vibrations. Only one Start may
 * live at a time, since they share the folder and the sound manager's static instance.
 */
#include "game/meta/SettingsPanel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/Device.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/sound/AudioSource.h"
#include "game/data/GameData.h"
#include "game/presentation/SoundManager.h"
#include "game/services/Fakes.h"

using game::GameData;
using game::SettingsPanel;

namespace {

namespace fs = std::filesystem;

// A game start on the data folder: its own store, sound manager and settings panel.
struct Start {
    eng::World world;
    eng::AudioSource* music = nullptr;
    SettingsPanel* settings = nullptr;
    eng::Image* soundImage = nullptr;
    eng::Image* vibrationImage = nullptr;

    static eng::WorldConfig on(const fs::path& dir) {
        eng::WorldConfig config;
        config.prefs = eng::SqlitePrefs::openPrefs(dir);
        return config;
    }
    explicit Start(const fs::path& dir) : world(on(dir)) {
        eng::GameObject& sounds = world.createObject("SoundManager");
        // Inactive while BgSound is set, so the manager wakes with its music source already known.
        sounds.setActive(false);
        music = &world.createObject("BgSound", &sounds.transform()).addComponent<eng::AudioSource>();
        music->playOnAwake = false;
        sounds.addComponent<game::SoundManager>().BgSound = music;
        sounds.setActive(true);
        eng::GameObject& panel = world.createObject("SettingsPanel");
        panel.setActive(false);
        settings = &panel.addComponent<SettingsPanel>();
        soundImage = &world.createObject("Sound", &panel.transform()).addComponent<eng::Image>();
        vibrationImage = &world.createObject("Vibration", &panel.transform()).addComponent<eng::Image>();
        for (auto [look, image] : {std::pair{&settings->Music, soundImage}, {&settings->_Vibration, vibrationImage}}) {
            look->btn = image;
            look->OnState = "on";
            look->OffState = "off";
        }
        settings->showSettings();
        world.step(1.0f / 60);  // the panel starts and shows the stored settings
    }
    // Runs before the world member is destroyed, so the static instance does not outlive the
    // object it refers to.
    ~Start() { game::SoundManager::ResetInstance(); }
};

// The device's vibration requests as "vibrate 50" and "cancel".
std::vector<std::string> shakes(eng::World& world) {
    std::vector<std::string> out;
    for (const eng::VibrationRecord& r : world.requireSystem<eng::Device>().vibrations())
        out.push_back(r.kind == eng::VibrationRecord::Kind::Cancel ? "cancel"
                                                                    : "vibrate " + std::to_string(r.milliseconds));
    return out;
}

struct Settings : ::testing::Test {
    // The process id keeps test programs running side by side out of each other's store.
    fs::path dir = fs::temp_directory_path() / ("sugarline-settings-" + std::to_string(::getpid()));
    game::testing::ServiceFakes fakes;
    game::testing::FakeDevice device;
    void SetUp() override {
        fs::remove_all(dir);
        GameData::ResetRunState();
    }
    // Each Start is local to its test body, so its world is gone before the folder is removed.
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(Settings, TheFirstOpeningShowsBothOnAndConfirmsWithOneShortVibration) {
    Start game(dir);
    EXPECT_EQ(game.soundImage->sprite, "on");
    EXPECT_EQ(game.vibrationImage->sprite, "on");
    EXPECT_EQ(shakes(game.world), (std::vector<std::string>{"cancel", "vibrate 50"}));
}

TEST_F(Settings, SwitchesSilenceTheMusicAtOnceAndSurviveARestart) {
    {
        // The inner block ends the first run before the second opens the folder. If they
        // overlapped, the first destructor would reset the instance the second one relies on.
        Start game(dir);
        game.settings->SoundBtn();
        game.settings->VibBtn();
        // No frame is stepped after the presses, so the volume has to change within SoundBtn()
        // itself.
        EXPECT_EQ(game.music->volume, 0.0f);
        EXPECT_EQ(game.soundImage->sprite, "off");
        EXPECT_EQ(game.vibrationImage->sprite, "off");
    }
    GameData::ResetRunState();
    Start again(dir);  // a second open of the same store
    EXPECT_EQ(GameData::SoundVolume(), 0);
    EXPECT_EQ(GameData::Vibration(), 0);
    EXPECT_EQ(again.soundImage->sprite, "off");
    // This music source is new and was never switched off by a press, so its silence comes from
    // the stored setting.
    EXPECT_EQ(again.music->volume, 0.0f);
    EXPECT_EQ(shakes(again.world), std::vector<std::string>{"cancel"}) << "vibration is off";
    again.settings->SoundBtn();
    EXPECT_EQ(again.music->volume, 1.0f);
}

TEST_F(Settings, AnyStoredValueButOneIsOffAndTogglesToOn) {
    Start game(dir);
    // The toggle tests for 1 instead of computing 1 minus the value, which would turn 5 into -4
    // and -1 into 2. Each pass ends with 1 stored, so the next value starts from "on".
    for (int stored : {5, -1, 0}) {
        game.world.prefs().setInt("SoundVolume", stored);
        game.settings->UpdateBtns();
        EXPECT_EQ(game.soundImage->sprite, "off") << stored;
        game.settings->SoundBtn();
        EXPECT_EQ(GameData::SoundVolume(), 1) << stored;
    }
}

TEST_F(Settings, ThePrivacyButtonOpensThePolicyLinkAndCloseHidesThePanel) {
    Start game(dir);
    game.settings->PrivacyPolicyLink();
    // The panel takes the address from the ads service and hands it to the device. Comparing the
    // whole list also checks that it opens just once.
    EXPECT_EQ(device.opened, std::vector<std::string>{fakes.ads.privacyPolicy});
    game.settings->close();
    EXPECT_FALSE(game.settings->gameObject().activeSelf());
}

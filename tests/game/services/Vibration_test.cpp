#include "game/services/Vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/data/GameData.h"
#include "game/services/Fakes.h"

using eng::VibrationRecord;
using game::GameData;
using game::Vibration;

namespace {

struct VibrationTest : ::testing::Test {
    eng::World world;
    game::testing::ServiceFakes fakes;  // fakes.ads.ram is the device memory AdsManager reports
    eng::Device& device = world.addSystem<eng::Device>(*eng::Device::profile("high"));

    void SetUp() override { world.makeCurrent(); }
};

// A vibration reaches the device only with the setting on and 2.5 GB of memory or more.
TEST_F(VibrationTest, VibratesOnlyWhenTheSettingAndTheDeviceAllow) {
    struct Case {
        const char* what;
        int setting;  // -1: never stored (on by default)
        float ramGb;
        bool vibrates;
    };
    const Case cases[] = {
        {"fresh install", -1, 4, true},     {"setting on", 1, 4, true},
        {"setting off", 0, 4, false},       {"any setting but 0", 2, 4, true},
        {"just enough memory", 1, 2.5f, true}, {"too little memory", 1, 2.4f, false},
        {"off and too little memory", 0, 1, false},
    };
    for (const Case& c : cases) {
        device.clearVibrations();
        world.prefs().deleteKey("Vibration");
        if (c.setting >= 0) GameData::SetVibration(c.setting);
        fakes.ads.ram = c.ramGb;
        Vibration::Vibrate(35);
        std::vector<int> asked;
        for (const VibrationRecord& v : device.vibrations())
            if (v.kind == VibrationRecord::Kind::Vibrate) asked.push_back(v.milliseconds);
        EXPECT_EQ(asked, c.vibrates ? std::vector<int>{35} : std::vector<int>{}) << c.what;
        EXPECT_EQ(Vibration::Allowed(), c.vibrates) << c.what;
    }
}

// Cancel always reaches the device: switching vibration off stops one that runs.
TEST_F(VibrationTest, CancelStopsARunningVibrationWhateverTheSetting) {
    Vibration::Vibrate(world, 500);
    ASSERT_TRUE(device.isVibrating());
    GameData::SetVibration(0);
    Vibration::Cancel();
    EXPECT_FALSE(device.isVibrating());
    EXPECT_EQ(device.vibrations().back().kind, VibrationRecord::Kind::Cancel);
}

// The helper acts on the world it is given, not merely the current one.
TEST_F(VibrationTest, ActsOnTheWorldGiven) {
    eng::World other;
    eng::Device& otherDevice = other.addSystem<eng::Device>(*eng::Device::profile("high"));
    world.makeCurrent();  // the settings are read from the current world's store
    Vibration::Vibrate(other, 20);
    EXPECT_TRUE(device.vibrations().empty());
    ASSERT_EQ(otherDevice.vibrations().size(), 1u);
    EXPECT_EQ(otherDevice.vibrations()[0].milliseconds, 20);
}

}  // namespace

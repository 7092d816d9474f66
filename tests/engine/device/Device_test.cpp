/*
 * These tests drive the Device system through its profiles, its reading of machine facts from a
 * directory tree, vibration, link opening, quitting and low-memory notices. The fixture adds a
 * "mid" Device to a World and replaces its launcher and the log sink, so a link opened there ends
 * up as an entry in launches and a refusal as an entry in logLines. Machine facts are read from a
 * fake root under the test's build directory, so the results don't depend on the host. Only the
 * last test starts a real process.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

using namespace eng;

namespace {

struct Launch {
    std::string program;
    std::vector<std::string> args;
    friend bool operator==(const Launch&, const Launch&) = default;
};

// A Device whose launcher records instead of starting anything.
struct DeviceFixture : ::testing::Test {
    World world;
    Device& device = world.addSystem<Device>(*Device::profile("mid"));
    std::vector<Launch> launches;
    std::vector<std::string> logLines;
    log::Sink previous;

    DeviceFixture() {
        device.setLauncher([this](const std::string& p, const std::vector<std::string>& a) {
            launches.push_back({p, a});
            return true;
        });
        previous = log::setSink([this](log::Level, std::string_view l) { logLines.emplace_back(l); });
    }
    // The sink is shared by the whole process and the installed lambda captures this fixture, so
    // the old sink has to come back before the fixture is gone.
    ~DeviceFixture() override { log::setSink(previous); }
};

// The temporary stream closes at the end of its statement, so the text is on disk before the
// caller reads the tree. Writing to an existing path replaces its content.
void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace

TEST(DeviceProfile, ProfilesGiveTheirFacts) {
    struct Row {
        const char* name;
        int memoryMB, mhz, cores;
        float battery;
        BatteryStatus status;
        int refresh;
    };
    const Row rows[] = {
        {"low", 1536, 1400, 4, 0.3f, BatteryStatus::Discharging, 60},
        {"mid", 3072, 2000, 8, 0.6f, BatteryStatus::Discharging, 60},
        {"high", 8192, 2800, 8, 0.9f, BatteryStatus::Charging, 120},
    };
    for (const Row& r : rows) {
        const std::optional<DeviceFacts> f = Device::profile(r.name);
        ASSERT_TRUE(f) << r.name;
        EXPECT_EQ(f->profile, r.name);
        EXPECT_EQ(f->systemMemoryMB, r.memoryMB) << r.name;
        EXPECT_EQ(f->processorFrequencyMHz, r.mhz) << r.name;
        EXPECT_EQ(f->processorCount, r.cores) << r.name;
        EXPECT_FLOAT_EQ(f->batteryLevel, r.battery) << r.name;
        EXPECT_EQ(f->batteryStatus, r.status) << r.name;
        EXPECT_EQ(f->refreshRate, r.refresh) << r.name;
    }
    // 1536 MB is about 1.5 GB and 3072 MB about 3 GB, so the two profiles fall on either side of
    // 2.5.
    EXPECT_LT(Device::profile("low")->memoryGB(), 2.5f);  // below the game's effects threshold
    EXPECT_GE(Device::profile("mid")->memoryGB(), 2.5f);
    EXPECT_FALSE(Device::profile("tablet"));
}

TEST(DeviceMachine, ReadsMemoryProcessorsAndBatteryFromTheKernelFiles) {
    const std::filesystem::path root = std::filesystem::path(SUGARLINE_TEST_BIN_DIR) / "device_test_root";
    // A tree left by an earlier run would already hold the cpufreq file written further down, and
    // the first frequency check would then see 3100 instead of 2400.
    std::filesystem::remove_all(root);
    write(root / "proc/meminfo", "MemTotal:        3145728 kB\nMemFree:          100 kB\n");
    write(root / "proc/cpuinfo",
          "processor\t: 0\ncpu MHz\t\t: 1795.5\n\nprocessor\t: 1\ncpu MHz\t\t: 2400.0\n\n"
          "processor\t: 2\ncpu MHz\t\t: 800.0\n");
    // The mains supply has no capacity file; the battery facts must come from the entry whose type
    // is Battery.
    write(root / "sys/class/power_supply/AC/type", "Mains\n");
    write(root / "sys/class/power_supply/BAT0/type", "Battery\n");
    write(root / "sys/class/power_supply/BAT0/capacity", "14\n");
    write(root / "sys/class/power_supply/BAT0/status", "Discharging\n");

    DeviceFacts f = Device::readMachine(root.string());
    EXPECT_EQ(f.profile, "machine");
    // 3145728 kB / 1024 = 3072 MB.
    EXPECT_EQ(f.systemMemoryMB, 3072);
    EXPECT_EQ(f.processorCount, 3);
    EXPECT_EQ(f.processorFrequencyMHz, 2400);  // the fastest core without cpufreq
    EXPECT_FLOAT_EQ(f.batteryLevel, 0.14f);
    EXPECT_EQ(f.batteryStatus, BatteryStatus::Discharging);

    // cpufreq gives kHz, so 3100000 becomes 3100 MHz. It takes precedence over the 2400 MHz still
    // present in cpuinfo.
    write(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3100000\n");
    EXPECT_EQ(Device::readMachine(root.string()).processorFrequencyMHz, 3100);

    // Nothing readable: defaults, no battery.
    const DeviceFacts none = Device::readMachine((root / "empty").string());
    EXPECT_EQ(none.systemMemoryMB, 0);
    EXPECT_FLOAT_EQ(none.batteryLevel, -1.0f);
    EXPECT_EQ(none.batteryStatus, BatteryStatus::Unknown);
}

TEST_F(DeviceFixture, VibrationsAndCancelsAreRecordedWithTheirTimes) {
    std::vector<int> rumbles;
    device.setRumble([&](int ms) { rumbles.push_back(ms); });
    // One frame of half a second puts the clock at 0.5, the time expected on the first record.
    world.runFrames(1, 0.5f);
    device.vibrate(50);
    EXPECT_TRUE(device.isVibrating());
    device.vibrate(0);  // ignored
    // The next frame lasts 500 ms, well past the 50 ms vibration, so it has run out by the
    // following check.
    world.runFrames(1, 0.5f);
    EXPECT_FALSE(device.isVibrating());
    device.vibrate(60);
    device.cancelVibration();
    EXPECT_FALSE(device.isVibrating());
    // The zero-length request leaves no record, while a cancel is recorded with a length of 0. The
    // rumble callback sees that cancel as a 0 too, which is why rumbles ends in 0.
    const std::vector<VibrationRecord> expected = {
        {VibrationRecord::Kind::Vibrate, 50, 0.5},
        {VibrationRecord::Kind::Vibrate, 60, 1.0},
        {VibrationRecord::Kind::Cancel, 0, 1.0},
    };
    EXPECT_EQ(device.vibrations(), expected);
    EXPECT_EQ(rumbles, (std::vector<int>{50, 60, 0}));
}

TEST_F(DeviceFixture, LinksGoToXdgOpenAsOneArgument) {
    // The link holds characters a shell would act on: &, $(), ; and quotes. It must arrive whole
    // and unchanged as the single argument.
    const std::string tricky = "https://example.org/privacy?a=1&b=$(reboot);x='y'";
    EXPECT_TRUE(device.openUrl(tricky));
    EXPECT_TRUE(device.openUrl("mailto:support@example.org"));
    EXPECT_TRUE(device.openUrl("HTTP://EXAMPLE.ORG"));
    const std::vector<Launch> expected = {
        {"xdg-open", {tricky}}, {"xdg-open", {"mailto:support@example.org"}}, {"xdg-open", {"HTTP://EXAMPLE.ORG"}}};
    EXPECT_EQ(launches, expected);
}

TEST_F(DeviceFixture, OtherLinksAreRefusedAndNamed) {
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "-https://x", "https://",
                             "https://a b",        "https://x\n--help",  "",           "ftp://x"};
    for (const char* url : refused) {
        EXPECT_FALSE(Device::isOpenableUrl(url)) << url;
        EXPECT_FALSE(device.openUrl(url)) << url;
    }
    EXPECT_TRUE(launches.empty());
    // Both isOpenableUrl and openUrl run for every link, yet one line per link is expected: only
    // openUrl logs. The lines keep the order of the array, so index 5 is the link with the
    // newline.
    ASSERT_EQ(logLines.size(), std::size(refused));
    EXPECT_NE(logLines[0].find("file:///etc/passwd"), std::string::npos);
    EXPECT_NE(logLines[5].find("\\x0a"), std::string::npos);  // control characters shown escaped
}

TEST_F(DeviceFixture, FailedLaunchIsReported) {
    // This replaces the fixture's recording launcher, so the link is accepted but starting the
    // program fails.
    device.setLauncher([](const std::string&, const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(device.openUrl("https://example.org"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("xdg-open"), std::string::npos);
}

TEST_F(DeviceFixture, QuitAsksTheWorldToStop) {
    world.runFrames(1);
    device.quit();
    EXPECT_TRUE(world.quitRequested());
    // After the quit request these five frames don't run, so the frame count stays at 1.
    world.runFrames(5);
    EXPECT_EQ(world.time().frameCount, 1u);
}

TEST_F(DeviceFixture, LowMemoryNoticesReachCurrentListeners) {
    int a = 0, b = 0;
    const int idA = device.addLowMemoryListener([&] { ++a; });
    // Declared before the listener is added because the lambda captures it by reference and reads
    // the id when it is called, after the assignment.
    int idB = 0;
    idB = device.addLowMemoryListener([&] {
        ++b;
        device.removeLowMemoryListener(idB);  // a handler that unregisters itself
    });
    // The first notice reaches both listeners, the second only the first one, and the third
    // neither, giving a = 2 and b = 1. Removal during a notice must not disturb the notice under
    // way.
    device.notifyLowMemory();
    device.notifyLowMemory();
    device.removeLowMemoryListener(idA);
    device.notifyLowMemory();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(DeviceLauncher, StartsAProgramDetachedAndReportsAMissingOne) {
    EXPECT_TRUE(Device::launchDetached("true", {"one argument"}));
    // Although the program runs detached, a failure to start it must still come back to the caller
    // as false.
    EXPECT_FALSE(Device::launchDetached("sugarline-no-such-program", {}));
}

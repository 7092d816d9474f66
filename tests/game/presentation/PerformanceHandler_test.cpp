/*
 * Starts a PerformanceHandler on made-up phones and checks the quality level, frame-rate target
 * and resolution factor it sets. The Started helper adds a Device with the given facts, builds the
 * handler and steps one frame, after which outcome() reads the settings back from the world. The
 * tables cover memory first, then refresh rate, battery and processor. Later tests send low-memory
 * notices through the device and build a second handler. The handler's static state is cleared
 * before and after each Started.
 */
#include "game/presentation/PerformanceHandler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/graphics/QualitySettings.h"

using game::PerformanceHandler;

namespace {

constexpr float kFrame = 1.0f / 60;

// The base phone has a fast processor with eight cores and a 60 Hz screen, so memory alone picks
// the profile until a case changes something else.
eng::DeviceFacts phone(int memoryMB) {
    eng::DeviceFacts f;
    f.profile = "test";
    f.systemMemoryMB = memoryMB;
    f.processorFrequencyMHz = 2800;
    f.processorCount = 8;
    f.screenWidth = 1000;
    f.screenHeight = 2000;
    f.refreshRate = 60;
    return f;
}

// What a started handler left: the level, frame-rate target and resolution.
struct Outcome {
    int quality;
    int frameRate;
    float factor;  // 1: the native resolution, untouched
    // Compares every field exactly, with no tolerance for the factor.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};
// Lets a failed comparison print readable values.
std::ostream& operator<<(std::ostream& o, const Outcome& r) {
    return o << "{quality " << r.quality << ", " << r.frameRate << " fps, factor " << r.factor << "}";
}

struct Started {
    // Declared before device, because members are built in this order and device refers to a
    // system owned by the world.
    eng::World world;
    eng::Device& device;
    PerformanceHandler* handler;

    explicit Started(const eng::DeviceFacts& facts) : device(world.addSystem<eng::Device>(facts)) {
        PerformanceHandler::ResetStatics();
        // The device is already in the world and the statics are clear, so the handler sees these
        // facts and becomes the instance.
        handler = &game::buildPerformanceHandler(world);
        // The handler applies its profile when it starts, which takes a frame.
        world.step(kFrame);
    }
    // Statics outlive the world, so without this the next handler could find an old instance or
    // profile.
    ~Started() { PerformanceHandler::ResetStatics(); }
    Outcome outcome() {
        return {eng::qualitySettings(world).level(), world.time().targetFrameRate,
                eng::qualitySettings(world).resolutionFactor()};
    }
};

TEST(PerformanceHandler, TheDeviceMemoryPicksTheProfileRow) {
    struct Row {
        int memoryMB;
        int index;
        Outcome outcome;
        float farClip;
        bool rotate;
    };
    // The pairs on either side of a limit show that a row includes its upper bound: 1024 MB is
    // still row 0 and 1025 MB is row 1.
    const Row rows[] = {
        {512, 0, {0, 30, 0.6f}, 15, false},   {1024, 0, {0, 30, 0.6f}, 15, false},
        {1025, 1, {1, 60, 0.7f}, 15, false},  {2048, 1, {1, 60, 0.7f}, 15, false},
        {3000, 2, {1, 60, 0.8f}, 20, false},  {4096, 3, {2, 60, 0.9f}, 30, true},
        {4097, 4, {2, 60, 1.0f}, 50, true},   {6144, 4, {2, 60, 1.0f}, 50, true},
        {12288, 5, {2, 60, 1.0f}, 50, true},
    };
    for (const Row& row : rows) {
        Started s(phone(row.memoryMB));
        EXPECT_EQ(s.handler->RamIndex(), row.index) << row.memoryMB << " MB";
        EXPECT_EQ(s.outcome(), row.outcome) << row.memoryMB << " MB";
        EXPECT_EQ(PerformanceHandler::CurrentProfile.CamFarClipPlane, row.farClip) << row.memoryMB << " MB";
        EXPECT_EQ(PerformanceHandler::CurrentProfile.ObjectShouldRotate, row.rotate) << row.memoryMB << " MB";
        // A factor of 1 leaves the screen alone; any other sets the truncated size.
        const eng::Vec2 size = row.outcome.factor == 1.0f ? eng::Vec2(0) : eng::Vec2(1000, 2000) * row.outcome.factor;
        // At a factor of 0.8 the 1000 by 2000 screen becomes 800 by 1600. At a factor of 1 the
        // field is expected to stay zero.
        EXPECT_EQ(s.handler->RenderResolution, glm::floor(size)) << row.memoryMB << " MB";
    }
}

TEST(PerformanceHandler, RefreshRateBatteryAndProcessorAdjustTheProfile) {
    struct Case {
        const char* name;
        eng::DeviceFacts facts;
        Outcome outcome;
        bool batteryWasLow;
    };
    // Takes the facts by value, so each case edits its own copy of the base phone.
    auto with = [](eng::DeviceFacts f, auto change) {
        change(f);
        return f;
    };
    // An unchanged 3072 MB phone has a factor of 0.8, so 0.7 in a case shows that the battery or
    // the processor lowered it. Both give the same outcome, and batteryWasLow tells them apart.
    // 2250 MHz is the edge of slow and counts as fast enough.
    const Case cases[] = {
        {"a 120 Hz screen on a 1 GB phone runs at 60", with(phone(1024), [](auto& f) { f.refreshRate = 120; }),
         {0, 60, 0.6f}, false},
        {"a low battery drops to the smaller resolution",
         with(phone(3072), [](auto& f) { f.batteryLevel = 0.15f, f.batteryStatus = eng::BatteryStatus::Discharging; }),
         {1, 60, 0.7f}, true},
        {"a low battery on the charger changes nothing",
         with(phone(3072), [](auto& f) { f.batteryLevel = 0.1f, f.batteryStatus = eng::BatteryStatus::Charging; }),
         {1, 60, 0.8f}, false},
        {"four slow cores with 3 GB fall back to the 2 GB profile",
         with(phone(3072), [](auto& f) { f.processorCount = 4, f.processorFrequencyMHz = 1800; }), {1, 60, 0.7f}, false},
        {"four slow cores with 2 GB keep their profile",
         with(phone(2048), [](auto& f) { f.processorCount = 4, f.processorFrequencyMHz = 1800; }), {1, 60, 0.7f}, false},
        {"a 2.25 GHz processor is not slow",
         with(phone(3000), [](auto& f) { f.processorCount = 4, f.processorFrequencyMHz = 2250; }), {1, 60, 0.8f}, false},
    };
    for (const Case& c : cases) {
        Started s(c.facts);
        EXPECT_EQ(s.outcome(), c.outcome) << c.name;
        EXPECT_EQ(PerformanceHandler::BatteryWasLow, c.batteryWasLow) << c.name;
    }
}

TEST(PerformanceHandler, EveryLowMemoryNoticeFreesMemoryButOnlyTheFirstLowersTheResolution) {
    Started s(phone(4096));
    // 4096 MB starts at 0.9, so the first notice has a step to take, down to 0.8.
    ASSERT_EQ(s.outcome().factor, 0.9f);
    s.device.notifyLowMemory();
    EXPECT_EQ(s.outcome().factor, 0.8f);
    EXPECT_EQ(s.handler->RenderResolution, eng::Vec2(800, 1600));
    eng::qualitySettings(s.world).setResolutionFactor(0.9f);  // as if something had raised it again
    s.device.notifyLowMemory();
    EXPECT_EQ(s.handler->MemoryReleases, 2);
    // Had the second notice lowered the resolution, the 0.9 set by hand would be gone. The release
    // count still rises to 2.
    EXPECT_EQ(s.outcome().factor, 0.9f);

    // A disabled handler hears no notices.
    s.handler->setEnabled(false);
    s.device.notifyLowMemory();
    EXPECT_EQ(s.handler->MemoryReleases, 2);
}

TEST(PerformanceHandler, OneHandlerOutlivesSceneLoadsAndALaterOneRemovesItself) {
    Started s(phone(4096));
    EXPECT_TRUE(s.handler->gameObject().persistent());
    eng::GameObject& second = game::buildPerformanceHandler(s.world).gameObject();
    // The later handler destroys its whole object, so the test watches it through a Ref and
    // doesn't touch the plain reference after the step.
    eng::Ref<eng::GameObject> secondRef(&second);
    s.world.step(kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PerformanceHandler::Instance.get(), s.handler);
}

}  // namespace

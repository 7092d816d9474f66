#pragma once
// Picks the rendering quality, frame-rate target and rendering resolution from
// the device when the game starts, then adjusts: a screen faster than 60 Hz
// runs at 60, a low battery drops the resolution, a slow processor on a phone
// with memory to spare falls back to the 2 GB profile. A low-memory notice
// frees unused resources every time and drops the resolution once.
//
// One handler lives for the whole process: the first marks its object to
// outlive scene loads; a later one destroys its own object.
#include <array>

#include "engine/core/Component.h"
#include "game/presentation/PerformanceData.h"

namespace game {

class PerformanceHandler : public eng::ComponentOf<PerformanceHandler> {
public:
    static inline PerformanceData CurrentProfile;  // the applied profile
    static inline bool BatteryWasLow = false;      // the battery was low at start-up
    static inline bool hasInitialized = false;     // a handler already exists
    // The live handler; reads empty once its world is gone, so a world closed
    // without the quit notice (a test's) does not keep the next one from its own.
    static inline eng::Ref<PerformanceHandler> Instance;

    eng::Vec2 DefaultResolution{0};  // the screen's native width and height, pixels, read at start
    eng::Vec2 RenderResolution{0};   // the rendering size last set, pixels; 0: native
    bool ResAlreadyOptimzied = false;  // the low-memory resolution drop has been applied
    int MemoryReleases = 0;            // low-memory releases so far

    static constexpr float kSlowProcessorGHz = 2.25f;  // below this, with 4 cores or fewer, is slow
    static constexpr float kLowBattery = 0.15f;        // at or below this, not charging, is low

    // The device memory class: 0 up to 1024 MB, then 2048, 3072, 4096, 6144, above.
    int RamIndex() const;
    // Device memory in whole gigabytes, rounded up, 1..8.
    int RamInGB() const;
    void SetQuality();
    void SetTargetFrameRate(int targetFPS);
    void SetResolution(float factor);
    void Optimize_OnLowMemory();
    void Application_lowMemory() { Optimize_OnLowMemory(); }

    const std::array<PerformanceData, 6>& profiles() const { return profiles_; }

    static void ResetStatics();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int memoryMB() const;
    std::array<PerformanceData, 6> profiles_{};
    int lowMemoryListener_ = 0;
};

// Makes the process's handler on its own root object, outliving scene loads.
PerformanceHandler& buildPerformanceHandler(eng::World& world);

}  // namespace game

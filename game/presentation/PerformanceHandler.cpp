/*
 * Picks a performance profile from the device's memory and applies its quality level, frame rate
 * and resolution factor to the world. start does this once, then adjusts for a low battery or a
 * slow processor. While enabled, the handler also listens for low-memory notices, which free
 * unused resources and lower the resolution. One handler outlives scene loads, and later ones
 * destroy their own object.
 */
#include "game/presentation/PerformanceHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/QualitySettings.h"

namespace game {

void PerformanceHandler::ResetStatics() {
    CurrentProfile = PerformanceData();
    BatteryWasLow = false;
    hasInitialized = false;
    Instance = nullptr;
}

void PerformanceHandler::awake() {
    if (hasInitialized && Instance && Instance.get() != this) {
        eng::destroy(gameObject());
        return;
    }
    hasInitialized = true;
    Instance = this;
    world().dontDestroyOnLoad(transform().root()->gameObject());
}

void PerformanceHandler::onDestroy() {
    // The process's handler goes only when the game closes.
    if (Instance.get() == this) hasInitialized = false;
}

int PerformanceHandler::memoryMB() const {
    const eng::Device* device = world().system<eng::Device>();
    return device ? device->facts().systemMemoryMB : 0;
}

// Upper bounds are inclusive: 4096 MB gives 3, 4097 gives 4. With no Device, memoryMB is 0 and the
// lowest class is chosen.
int PerformanceHandler::RamIndex() const {
    const int m = memoryMB();
    if (m <= 1024) return 0;
    if (m <= 2048) return 1;
    if (m <= 3072) return 2;
    if (m <= 4096) return 3;
    if (m <= 6144) return 4;
    return 5;
}

// Rounds up to whole gigabytes, then clamps to 1 to 8: 5500 MB gives 6523 / 1024, so 6, and an
// unknown 0 gives 1.
int PerformanceHandler::RamInGB() const { return std::clamp((memoryMB() + 1023) / 1024, 1, 8); }

void PerformanceHandler::SetQuality() {
    eng::qualitySettings(world()).setLevel(CurrentProfile.QualityIndex);
    SetTargetFrameRate(static_cast<int>(CurrentProfile.MinMaxFramesRate.y));
    SetResolution(CurrentProfile.MinMaxTargetRes.y);
}

void PerformanceHandler::SetTargetFrameRate(int targetFPS) {
    int& target = world().time().targetFrameRate;
    if (target != targetFPS) target = targetFPS;
}

void PerformanceHandler::SetResolution(float factor) {
    if (factor == 1.0f) return;
    // Scales from DefaultResolution, not from the last RenderResolution, so repeated calls don't
    // compound: 1080 at 0.5 gives 540 each time. Fractions are cut off.
    const int width = static_cast<int>(DefaultResolution.x * factor);
    const int height = static_cast<int>(DefaultResolution.y * factor);
    RenderResolution = {static_cast<float>(width), static_cast<float>(height)};
    // The renderer reads the factor at its next frame and draws the 3D scene that much smaller.
    eng::qualitySettings(world()).setResolutionFactor(factor);
}

// Every notice frees unused resources, but the drop to the profile's minimum factor happens only
// on the first.
void PerformanceHandler::Optimize_OnLowMemory() {
    eng::Resources::of(world()).unloadUnused();
    ++MemoryReleases;
    if (ResAlreadyOptimzied) return;
    ResAlreadyOptimzied = true;
    SetResolution(CurrentProfile.MinMaxTargetRes.x);
}

void PerformanceHandler::start() {
    if (Instance.get() != this) return;  // a duplicate on its way out
    profiles_ = performanceProfiles();
    const eng::Device* device = world().system<eng::Device>();
    const eng::DeviceFacts facts = device ? device->facts() : eng::DeviceFacts{};
    // Must be set before SetQuality, because SetResolution multiplies it.
    DefaultResolution = {static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};

    CurrentProfile = profiles_[static_cast<std::size_t>(RamIndex())];
    SetQuality();
    if (facts.refreshRate > 60) SetTargetFrameRate(60);
    const bool charging =
        facts.batteryStatus == eng::BatteryStatus::Charging || facts.batteryStatus == eng::BatteryStatus::Full;
    // Low means above zero and no higher than kLowBattery, with the phone neither charging nor
    // full.
    if (facts.batteryLevel > 0 && facts.batteryLevel <= kLowBattery && !charging) {
        BatteryWasLow = true;
        Optimize_OnLowMemory();
    } else {
        BatteryWasLow = false;
    }
    const float gigahertz = static_cast<float>(facts.processorFrequencyMHz) / 1000.0f;
    // Only memory classes 2 and up are moved to profile 1; classes 0 and 1 already run on that
    // profile or a lower one.
    if (gigahertz < kSlowProcessorGHz && facts.processorCount <= 4 && RamIndex() >= 2) {
        SetTargetFrameRate(30);
        CurrentProfile = profiles_[1];
        SetQuality();
    }
    eng::log::info("quality " + eng::qualitySettings(world()).describe() + ", " +
                   std::to_string(world().time().targetFrameRate) + " frames a second");
}

void PerformanceHandler::onEnable() {
    if (eng::Device* device = world().system<eng::Device>())
        lowMemoryListener_ = device->addLowMemoryListener([this] { Application_lowMemory(); });
}

// The listener captures this, so it has to be removed while the handler still exists. An id of 0
// means none is registered, which keeps a repeated disable harmless.
void PerformanceHandler::onDisable() {
    if (eng::Device* device = world().system<eng::Device>(); device && lowMemoryListener_)
        device->removeLowMemoryListener(lowMemoryListener_);
    lowMemoryListener_ = 0;
}

PerformanceHandler& buildPerformanceHandler(eng::World& world) {
    eng::GameObject& go = world.createObject("PerformanceHandler");
    return go.addComponent<PerformanceHandler>();
}

}  // namespace game

#pragma once
// One performance profile: the quality level, frame rates and resolution
// factors a class of phone runs with.
#include <array>

#include "engine/math/Math.h"

namespace game {

struct PerformanceData {
    int QualityIndex = 2;          // the rendering quality level (eng::QualitySettings)
    float CamFarClipPlane = 50;    // camera far clip for the profile, world units (carried, not applied)
    bool ObjectShouldRotate = true;  // whether decorative objects should turn (carried, not applied)
    eng::Vec2 MinMaxFramesRate{60, 60};  // frames per second; the max is the frame-rate target
    eng::Vec2 MinMaxTargetRes{0.9f, 1};  // of the native resolution: max at start, min when memory or battery runs low

    PerformanceData() = default;
    PerformanceData(int quality, float farClip, bool rotate, eng::Vec2 frameRates, eng::Vec2 resolutions)
        : QualityIndex(quality), CamFarClipPlane(farClip), ObjectShouldRotate(rotate), MinMaxFramesRate(frameRates),
          MinMaxTargetRes(resolutions) {}
};

// The profiles by memory class (PerformanceHandler::RamIndex): up to 1, 2, 3,
// 4, 6 GB and above.
std::array<PerformanceData, 6> performanceProfiles();

}  // namespace game

#pragma once
// Frame time as the components see it. Written by the World at each step.
#include <cstdint>

namespace eng {

// Frame times are floats summed into a double clock: 0.01 s frames add up to a
// hair under 0.05 s after five frames. Deadlines within this margin count as reached.
inline constexpr double kTimeEpsilon = 1e-5;

struct Time {
    float deltaTime = 0;          // scaled seconds of this frame (the fixed step inside fixed updates)
    float unscaledDeltaTime = 0;  // real seconds of this frame (not clamped, not scaled)
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    double fixedTime = 0;         // scaled time reached by the fixed steps
    float timeScale = 1;          // 0 pauses game time; updates still run with dt = 0
    float fixedDeltaTime = 0.02f;       // = 0.02 s, the physics step
    float maximumDeltaTime = 1.0f / 3;  // = 1/3 s, longest frame the game time advances by
    int targetFrameRate = -1;           // -1: as fast as the frontend goes
    std::uint64_t frameCount = 0;       // frames begun; 0 before the first frame
    bool inFixedStep = false;
    float frameDelta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace eng

#pragma once
// An idle bob: each axis swings on a sine about the start position. The phase
// steps by a fixed amount every frame, not every second, so the swing's speed
// follows the frame rate (with the defaults about 0.76 cycles a second at 60 fps).
#include "engine/core/Component.h"

namespace game {

class AutoMove : public eng::ComponentOf<AutoMove> {
public:
    // --- Designer-set ---
    float m_AmplitudeX = 3, m_AmplitudeY = 3, m_AmplitudeZ = 3;           // = 3, world units of swing per axis
    float m_VelocityX = 0.08f, m_VelocityY = 0.08f, m_VelocityZ = 0.08f;  // = 0.08 rad of phase per frame

    // --- Working state ---
    float m_AccumulatorX = 0, m_AccumulatorY = 0, m_AccumulatorZ = 0;  // phase of each axis, radians
    eng::Vec3 m_Orig{0};  // world position when the component starts

    void reflect(eng::Reflector& r) override;
    void start() override;
    void update() override;
};

}  // namespace game

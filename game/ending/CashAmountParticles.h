#pragma once
// A self-animating cash object: from start it travels from startpos to endpos
// and scales from startsize to endsize along its two curves over liveDuration
// seconds, then deactivates itself.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"

namespace game {

class CashAmountParticles : public eng::ComponentOf<CashAmountParticles> {
public:
    // --- Designer-set ---
    float liveDuration = 5;              // = 5 s lifetime; 0 or less ends at once
    eng::AnimationCurve Movebehariour;   // position progress over normalised time, clamped to 0..1
    eng::AnimationCurve Sizebehariour;   // scale progress over normalised time, clamped to 0..1
    eng::Vec3 startpos{0}, endpos{0};    // world positions at the start and the end
    eng::Vec3 startsize{1}, endsize{1};  // local scales at the start and the end

    eng::Routine Animate();

    void reflect(eng::Reflector& r) override;
    void start() override;
};

}  // namespace game

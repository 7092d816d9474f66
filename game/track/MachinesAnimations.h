#pragma once
// A machine part that turns when something passes the machine's trigger volume.
// Any body entering the volume (no tag test) raises Animations; PlayerRotation
// turns MovingPart by Rotation about its own axes, relative to wherever it is,
// so repeated passes add up.
#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/ui/UiEvent.h"

namespace game {

class MachinesAnimations : public eng::ComponentOf<MachinesAnimations> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> MovingPart;  // the part to turn
    float _rotationDuration = 0;          // seconds the turn takes
    eng::Vec3 Rotation{0};                // Euler degrees added to the part's rotation
    eng::AnimationCurve _behaviour;       // easing of the turn; no keys: linear
    // = true: Animations starts with PlayerRotation wired, the usual wiring. Content
    // files cannot wire calls, so this flag stands for that wiring.
    bool RotateOnEnter = true;
    // The calls made when something enters the trigger volume. Run-time wiring: a
    // clone starts with none (awake adds PlayerRotation again when RotateOnEnter).
    eng::UiEvent Animations;

    // Starts the turn tween.
    void PlayerRotation();

    void reflect(eng::Reflector& r) override;
    void awake() override;
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game

/*
 * Turns a part by way of an event: a trigger entry raises Animations, and awake adds
 * PlayerRotation to its listeners when RotateOnEnter is set. With the flag off, an entry turns
 * nothing unless some other listener does it.
 */
#include "game/track/MachinesAnimations.h"

#include "engine/tween/Tweens.h"

namespace game {

void MachinesAnimations::awake() {
    if (!RotateOnEnter) return;
    eng::Ref<MachinesAnimations> self(this);
    // The listener tests its Ref, so a call made after the component is gone does nothing.
    Animations.addListener([self] {
        if (self) self->PlayerRotation();
    });
}

void MachinesAnimations::onTriggerEnter(eng::Collider&) { Animations.invoke(); }

void MachinesAnimations::PlayerRotation() {
    eng::Transform* part = MovingPart.get();
    if (!part) return;
    eng::Tween turn = eng::tween::rotateLocal(*part, Rotation, _rotationDuration, eng::RotateMode::LocalAxisAdd);
    // A curve without keys would hold the part still; turn it evenly instead.
    if (_behaviour.empty())
        turn.setEase(eng::Ease::Linear);
    else
        turn.setEase(_behaviour);
}

void MachinesAnimations::reflect(eng::Reflector& r) {
    r.field("MovingPart", MovingPart);
    r.field("_rotationDuration", _rotationDuration);
    r.field("Rotation", Rotation);
    r.field("_behaviour", _behaviour);
    r.field("RotateOnEnter", RotateOnEnter);
}

}  // namespace game

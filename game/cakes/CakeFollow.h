#pragma once
// Moves the target that the cake camera frames. Driven by the stack after its
// follow step, or (Auto) by itself after everything else has moved in the frame.
// The sideways coordinate is damped (halved, or a fifth with ExcludeX) so the
// framing stays near the track's centre while the line of cakes swings; with a
// DampedWidth, only the part within +-DampedWidth is damped and the target is
// followed one for one past it, so a side path out beyond the road's edge stays
// in the picture.
// With FollowWhenIdle a stack-driven rig also keeps up in the frames the stack
// does not drive it (the runner riding a side path pauses the stack's follow).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class CakeFollow : public eng::ComponentOf<CakeFollow> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> Target;  // the object followed (the stack's reference point)
    eng::Vec3 offset{0};              // added to the target's world position
    eng::Vec3 desirPos{0};            // last computed position
    bool Auto = false;      // true: follows by itself in late update and ignores follow()
    bool ExcludeX = false;  // automatic mode: x divided by 5 instead of halved
    eng::Vec3 CurrentVelocity{1, 1, 1};  // = (1, 1, 1), kept for the scene
    bool FollowWhenIdle = false;  // not Auto: place it in late update when the stack did not this frame
    float DampedWidth = 0;  // half width (world units) of the band where x is damped; 0: damped everywhere

    // Called by the stack after its follow step; nothing when Auto.
    void follow();
    // The same placement, whatever Auto says, for an immediate repositioning.
    void QuickFollow();
    // The automatic placement; run every frame in late update when Auto.
    void AutoFollow();

    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    // The rig's x for the target's x, damped by `share` within the band.
    float framedX(float x, float share) const;
    void place(float x, const eng::Vec3& p);
    long long placedFrame_ = -1;  // frame of the last placement
};

}  // namespace game

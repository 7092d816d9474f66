#pragma once
// Keeps a rig at the offset from the runner it had when it was made, rigidly,
// after everything else has moved in the frame, under a parent of the
// designer's choosing. It also works out (and keeps, without applying) a
// screen-dependent offset and a step-back position shaped by a curve.
#include "engine/core/Component.h"
#include "engine/graphics/CameraOffset.h"
#include "engine/math/Curve.h"

namespace game {

class CamStepBack : public eng::ComponentOf<CamStepBack> {
public:
    static constexpr float kShift = 2;
    static constexpr float kMaxSteps = 5;

    // --- Designer-set ---
    eng::AnimationCurve PosBehavior;  // step-back distance over steps / 5, in fifths of 5 units
    eng::Vec3 Offset{0};              // screen-dependent offset, computed at start (kept, not applied)
    eng::Vec3 followOffset{0};        // rig minus runner, taken when made
    bool CanFollow = false;           // follow the runner at all
    eng::Ref<eng::Transform> CamParent;  // the rig's parent once made (world pose kept)

    void awake() override;
    void start() override;
    void lateUpdate() override;

    void SetpBack(float steps);
    void adjustHeight();

    const eng::Vec3& desirePos() const { return DesirePos; }
    eng::Transform* target() const { return Target.get(); }

    void reflect(eng::Reflector& r) override;

private:
    // Takes the runner, the offset to it and the new parent, once.
    void attach();

    eng::Ref<eng::CameraOffset> cam;  // the camera's offset extension on this object, found at start
    eng::Vec3 DesirePos{0};
    eng::Ref<eng::Transform> Target;  // the runner
    bool attached_ = false;
};

}  // namespace game

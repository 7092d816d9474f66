#pragma once
// Presses a machine's moving part down and back when a cake passes (or without
// pause when playOnUpdate is set). One press is a run of the time value t from
// 0 to 2 at 8 per second (about a quarter of a second); each frame the part's
// local pose is the blend behavior(t), clamped to [0, 1], between its rest pose
// and DownPos / rotation. A press request while a run is under way is ignored.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

namespace game {

class MachineMovement : public eng::ComponentOf<MachineMovement> {
public:
    static constexpr float kRunEnd = 2.0f;      // t at which a run ends
    static constexpr float kRunSpeed = 8.0f;    // t per second of game time

    // --- Designer-set ---
    eng::Ref<eng::Transform> Handle;       // the moving part
    eng::Vec3 DownPos{0};                  // local position the part is driven towards
    eng::Vec3 particlePosition{0};         // kept for the scene, not read
    eng::Quat rotation{1, 0, 0, 0};        // local rotation the part is driven towards when rotating
    eng::AnimationCurve behavior;          // t (0..2) -> blend between rest (0) and target (1)
    bool playOnUpdate = false;             // = false; true presses continuously
    bool canRotate = true;                 // = true; whether a run also rotates the part

    // --- State ---
    eng::Vec3 initPos{0};               // rest local position, captured at start
    eng::Quat initRot{1, 0, 0, 0};      // rest local rotation, captured at start
    bool flag = true;                   // true while idle and a run may start
    float t = 0;                        // the time value of the current run
    bool check = true;                  // kept for the scene, not read

    // Starts one press run if the machine is idle; ignored while one runs.
    void StartMoving();
    // The press run; `rotate` is canRotate at the time of the call.
    eng::Routine Move(bool rotate);

    void reflect(eng::Reflector& r) override;
    void start() override;
    void update() override;
    void onEnable() override;

private:
    void applyPose(bool rotate);
    bool running() const { return !flag && run_.running(); }
    eng::RoutineHandle run_;  // the press under way (ends early when the machine is deactivated)
    bool runRotates_ = false;  // whether that press turns the part
};

}  // namespace game

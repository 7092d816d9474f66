#pragma once
// The player's runner: runs forward along the track at a controlled speed, steers
// sideways from finger drags within the track's width and drags its camera rig
// along. It runs the stack's follow step every frame while it may move forward.
//
// The body's yaw reads the touch field at every physics step; the side movement,
// the translation, the speed effects and the camera happen once a frame. A drag
// moves the runner sideways by the same distance at every frame rate: each
// frame's drag is added to the distance still to go, which the runner covers
// over a short follow time. The three flags TempStop (stopped),
// CanMoveForword (forward motion and stack following) and CanAim (steering mode)
// carry the runner's state:
//   waiting at the start   TempStop  CanMoveForword   Reset -> OnStartMove
//   running                -         CanMoveForword   OnStartMove, end of a side path or wall jump
//   riding a side path     TempStop  -                ExtraPath -> end of MoveOnPoints
//   stopped (fail, finish) TempStop  CanMoveForword   the stack keeps following
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

namespace game {

class CupReference;
class MagnetController;
class ExtraPath;

class PlayerMovement : public eng::ComponentOf<PlayerMovement> {
public:
    // --- Designer-set ---
    float ForwordSpeed = 0;         // full forward speed, track units per second, 0..10
    eng::AnimationCurve MoveBehavior;  // kept for the scene, not read
    int TurnSpeed = 50;             // = 50, steering gain, 30..500
    int TurnAngle = 30;             // = 30, largest body yaw in degrees, 0..100
    eng::Ref<eng::Rigidbody> rigidbody;  // its object is the one moved each frame (the runner when unset)
    eng::Ref<eng::Animator> anim;
    float RampWidth = 0;  // half width of the track: the lateral coordinate stays within +-RampWidth

    bool TempStop = false;        // (hidden) true stops steering, translation and the camera follow
    eng::Ref<eng::GameObject> MovingCamera;  // camera rig that follows the runner during the run
    eng::Ref<eng::GameObject> FinishCamera;  // kept for the scene
    bool CanMoveForword = false;  // (hidden) forward movement and stack following allowed
    bool CanAim = false;          // (hidden) the aiming steering mode; cleared at Reset
    eng::Vec3 DesireMoveDir{0};   // velocity applied each frame, units/s: x lateral, z forward, y 0
    bool horizontalCamMovement = false;  // the follow camera also moves sideways
    float followSpeed = 1.2f;     // = 1.2, lateral camera follow rate, units/s
    float followDistance = 0.8f;  // = 0.8, dead zone of the alternative follow rule, 0..1.5
    float followOffset = 0.2f;    // = 0.2, offset of the alternative follow rule
    bool fliped = false;          // true: the body is not turned toward the steering
    eng::Ref<eng::GameObject> graphCamera;  // kept for the scene
    eng::Gradient gradient;                 // kept for the scene
    eng::Ref<CupReference> CakeRef;         // the stack of cakes
    eng::Ref<eng::GameObject> Hands;        // re-attached to the runner at Reset
    eng::AnimationCurve AnimBehavior;       // shapes the cakes' pulse
    eng::AnimationCurve hitBehaviour;       // passed to the knock-back of a fall
    float SlowTimer = 0;                    // (hidden) seconds left of the slow-down after a decoration
    eng::Ref<eng::GameObject> HittedHurdle; // (hidden) the hurdle that last hit the stack
    eng::Ref<MagnetController> Magnet;
    bool canForceStop = false;  // (hidden) set by Stop; ends the walk to the customer

    // --- Tuning of the steering and the camera (fixed by the game's feel) ---
    // Units sideways per screen width dragged and per TurnSpeed: at TurnSpeed 50 a drag
    // of a third of the screen's width moves 4.4 units, the width of the road.
    static constexpr float kLateralGain = 0.264f;
    static constexpr float kLateralFollowTime = 0.08f;  // s, time constant of the side movement
    static constexpr float kLateralMinSpeed = 0.5f;     // units/s, so the last bit of a drag is covered
    // The yaw input and its dead zone read the drag as it would be over one frame of
    // 1/60 s, so the body turns alike at every frame rate.
    static constexpr float kDragReferenceFrame = 1.0f / 60;
    static constexpr float kYawRelaxRate = 4;          // per s, yaw back to 0 without a drag
    static constexpr float kDragDeadZone = 0.1f;       // |d| at or below this counts as no drag
    static constexpr float kBodyTurnRate = 5;          // per s, normal steering
    static constexpr float kAimTurnRate = 8;           // per s, aiming
    static constexpr float kCameraHeight = 5;          // units above the runner
    static constexpr float kCameraBack = 3.5f;         // units behind the runner
    static constexpr float kKnockBackSpeed = -3;       // units/s at the bottom of a hurdle hit

    // --- Level life ---
    // The level start pose: stopped at the current level's start, camera rig off,
    // full speed ready, hands re-attached, magnet off.
    void Reset();
    // Lets the runner run and switches its camera rig on.
    void OnStartMove();
    // Continues after a failure: running again 20 units back, centred, with the
    // stack untouchable for 2 s; the hurdle that caused the failure is removed.
    void ResetAgain();
    // Ends the walk to the customer (now or before it starts).
    void Stop();

    // --- Track events ---
    // The stack hit a hurdle with the cake `other`: vibration, knock-back, the hit
    // cake and every cake ahead of it knocked off; with no joined cake the level fails.
    void Hurdle(eng::Transform& other);
    // A side-path pickup: rides `path` unless the runner is stopped.
    void ExtraPath(game::ExtraPath& path);
    // Starts the ride along the stored side path.
    void onVideoReward();
    // The runner falls (animation with root motion), stopped.
    void Fall();

    // --- Timed sequences ---
    // Rides straight from point to point at ForwordSpeed, then hands control back
    // and turns the body to face along the track within 0.25 s.
    eng::Routine MoveOnPoints(std::vector<eng::Ref<eng::Transform>> points);
    // After 0.75 s walks straight to desirePos at ForwordSpeed; Stop ends it early.
    // May be run on another component (the customer ending runs it on itself).
    eng::Routine MoveToPoint(eng::Vec3 desirePos);
    // Forward speed from `before` to `after` over 1/speed seconds.
    eng::Routine SpeedLerp(float before, float after, float speed);
    // Knock-back: full speed to -3 in 0.1 s, 0.5 s backwards, back to full in 0.5 s.
    // The curve is not read. May be run on another component (the stack runs it on a fall).
    eng::Routine hurdleBehaviour(eng::AnimationCurve curve);
    // Jump onto a wall: stopped with root motion for 2 s, then running again.
    eng::Routine WallToJump();
    // Lateral limits to [min, max], or back to +-RampWidth when reset; ends after one frame.
    eng::Routine ChangePathArea(bool reset, float min, float max);

    // Length of the polyline points[from] .. points[to]; indices are clamped into
    // the array and a missing point adds nothing.
    float findDistance(const std::vector<eng::Ref<eng::Transform>>& points, int from, int to) const;

    // The unused camera rule: the camera x eased toward the runner x with a dead
    // zone of +-followDistance and an offset of followOffset.
    float horizontalMovement() const;

    // --- Read-only views for the game and tests ---
    float currentForwardSpeed() const { return desireForwordSpeed; }
    float minLateral() const { return minWidth; }
    float maxLateral() const { return maxWidth; }
    eng::Vec3 desiredAngles() const { return DesireAngle; }  // degrees
    float lateralToGo() const { return lateralToGo_; }       // units of drag not yet covered

    void reflect(eng::Reflector& r) override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void HandleSpeed();
    void Movemnt();
    void steerSideways(float dt);
    void AimingControlls();
    void ClampAngle();
    void followCam();
    float horizontalMovement2() const;
    eng::Transform& body() const;  // the rigidbody's object, else the runner
    void stopBody();

    float minWidth = 0, maxWidth = 0;  // current lateral limits, set by Reset
    // Hashes of the animator parameters, computed when the component starts.
    int idle = 0, running = 0, Falling = 0, JumpOnWall = 0, Dance = 0, Sad = 0;
    float desireForwordSpeed = 0;  // the current forward speed; every speed effect writes it
    eng::Vec3 desirCamPos{0}, CurrentVelocity{0};  // not used
    float tempX = 0;               // last lateral velocity, units/s
    float lateralToGo_ = 0;        // units the drags so far still ask the runner to move sideways
    float dragRate_ = 0;           // screen widths per second of the last frame's drag
    eng::Vec3 DesireAngle{0};      // desired body Euler angles (degrees); only y is driven
    float MinValue = 0, MaxValue = 0;  // edge factors of the yaw limit
    float tempAngle = 0;           // not used
    eng::Ref<game::ExtraPath> _path;  // the side path being ridden
    eng::Quat targetRotation{1, 0, 0, 0};  // facing target while riding a side path
};

}  // namespace game

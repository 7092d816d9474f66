#pragma once
// Still to come: steering and forward motion, speed ramps, the hurdle knock-back, side-path rides, the walk to the customer, falls and wall jumps.
// The player's runner: runs forward along the track at a controlled speed, steers
// sideways from finger drags within the track's width and drags its camera rig
// along. It runs the stack's follow step every frame while it may move forward.
#include "engine/core/Component.h"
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
    eng::Ref<eng::Rigidbody> rigidbody;  // its object is the one moved each frame
    eng::Ref<eng::Animator> anim;
    float RampWidth = 0;  // half width of the track: the lateral coordinate stays within +-RampWidth

    bool TempStop = false;        // (hidden) true stops steering, translation and the camera follow
    eng::Ref<eng::GameObject> MovingCamera;  // camera rig that follows the runner during the run
    eng::Ref<eng::GameObject> FinishCamera;  // kept for the scene
    bool CanMoveForword = false;  // (hidden) forward movement and stack following allowed
    bool CanAim = false;          // (hidden) the aiming steering mode; cleared at Reset
    eng::Vec3 DesireMoveDir{0};   // velocity applied each frame: x lateral, z forward, y 0
    bool horizontalCamMovement = false;  // the follow camera also moves sideways
    float followSpeed = 1.2f;     // = 1.2, lateral camera follow rate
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

    // The level start pose: stopped at the current level's start, camera rig off,
    // full speed ready, hands re-attached, magnet off.
    void Reset();
    // Lets the runner run and switches its camera rig on.
    void OnStartMove();
    // Continues after a failure: running again 20 units back, centred, with the
    // stack untouchable for 2 s; the hurdle that caused the failure is removed.
    void ResetAgain();

    float currentForwardSpeed() const { return desireForwordSpeed; }
    float minLateral() const { return minWidth; }
    float maxLateral() const { return maxWidth; }

    void reflect(eng::Reflector& r) override;

private:
    float minWidth = 0, maxWidth = 0;  // current lateral limits, set by Reset
    // Hashes of the animator parameters, computed when the component starts.
    int idle = 0, running = 0, Falling = 0, JumpOnWall = 0, Dance = 0, Sad = 0;
    float desireForwordSpeed = 0;  // the current forward speed; every speed effect writes it
    eng::Vec3 desirCamPos{0}, CurrentVelocity{0};  // not used
    float tempX = 0;               // last lateral target velocity
    eng::Vec3 DesireAngle{0};      // desired body Euler angles (degrees); only y is driven
    float DesireTempVelocity = 0;  // state of the lateral smoothing
    float MinValue = 0, MaxValue = 0;  // edge factors of the yaw limit
    float tempAngle = 0;           // not used
    eng::Ref<ExtraPath> _path;     // the side path being ridden
    eng::Quat targetRotation{1, 0, 0, 0};  // facing target while riding a side path
};

}  // namespace game

#include "game/runner/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/cakes/CupReference.h"
#include "game/runner/RunHub.h"
#include "game/runner/Cues.h"
#include "game/services/Vibration.h"
#include "game/runner/ExtraPath.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/MagnetController.h"

namespace game {

namespace {
void setActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}

// Progress of one frame along a straight segment of `length` at `speed`. A segment
// of no length is done at once (a plain division would give inf, or NaN at dt = 0).
float segmentStep(float dt, float length, float speed) {
    if (length <= 0) return 1;
    return dt / length * speed;
}
}  // namespace

// --- Engine hooks ---

void PlayerMovement::start() {
    idle = eng::Animator::stringToHash("Idle");
    running = eng::Animator::stringToHash("Running");
    Falling = eng::Animator::stringToHash("Falling");
    JumpOnWall = eng::Animator::stringToHash("JumpOnWall");
    Dance = eng::Animator::stringToHash("Dance");
    Sad = eng::Animator::stringToHash("Sad");
}

void PlayerMovement::fixedUpdate() {
    if (TempStop) return;
    if (CanAim)
        AimingControlls();
    else
        Movemnt();
}

void PlayerMovement::update() {
    HandleSpeed();
    if (!TempStop) {
        if (!CanAim) {
            const float dt = time().deltaTime;
            steerSideways(dt);
            body().translate(DesireMoveDir * dt, eng::Space::World);
            eng::Vec3 local = transform().localPosition();
            local.x = std::clamp(local.x, std::min(minWidth, maxWidth), std::max(minWidth, maxWidth));
            transform().setLocalPosition(local);
        }
        followCam();
    } else {
        lateralToGo_ = 0;  // drags while stopped steer nothing
        dragRate_ = 0;
    }
    // The stack keeps lining up behind a stopped runner (at a fail, at the finish).
    if (CanMoveForword)
        if (CupReference* stack = CakeRef.get()) stack->LerpMethod();
}

// --- Steering (physics step) ---

void PlayerMovement::Movemnt() {
    const float h = time().fixedDeltaTime;
    const float d = dragRate_ * kDragReferenceFrame;
    DesireAngle.x = 0;
    DesireAngle.y += d * static_cast<float>(TurnSpeed);
    ClampAngle();
    if (!FixedTouchField::Pressed || std::abs(d) <= kDragDeadZone)
        DesireAngle.y = eng::math::lerp(DesireAngle.y, 0.0f, h * kYawRelaxRate);
    if (!fliped)
        transform().setLocalRotation(
            eng::math::lerp(transform().localRotation(), eng::math::euler(DesireAngle), h * kBodyTurnRate));
    DesireMoveDir.z = CanMoveForword ? desireForwordSpeed : 0;
}

void PlayerMovement::steerSideways(float dt) {
    // The drag is a distance, not a speed: multiplying it by a time step would make
    // the same finger movement steer less the higher the frame rate.
    const float d = FixedTouchField::NormTouchDist().x;
    dragRate_ = dt > 0 ? d / dt : 0;
    lateralToGo_ += d * static_cast<float>(TurnSpeed) * kLateralGain;
    // What lies beyond the edges is dropped, so a drag back turns the runner at once.
    const float x = transform().localPosition().x;
    lateralToGo_ = std::clamp(lateralToGo_, std::min(minWidth, maxWidth) - x, std::max(minWidth, maxWidth) - x);
    float move = 0;
    if (dt > 0 && lateralToGo_ != 0) {
        const float eased = std::abs(lateralToGo_) * (1 - std::exp(-dt / kLateralFollowTime));
        move = std::copysign(std::min(std::abs(lateralToGo_), std::max(eased, kLateralMinSpeed * dt)), lateralToGo_);
    }
    lateralToGo_ -= move;
    DesireMoveDir.x = dt > 0 ? move / dt : 0;
    tempX = DesireMoveDir.x;
}

void PlayerMovement::ClampAngle() {
    // The yaw toward an edge shrinks to 0 as the runner reaches it, and opens to the
    // full TurnAngle once the runner is half a width past the centre on the other side.
    const float x = transform().position().x;
    const float w = RampWidth;
    if (w > 0) {
        MinValue = eng::math::clamp01((w + x) / (1.5f * w));
        MaxValue = eng::math::clamp01((w - x) / (1.5f * w));
    } else {
        MinValue = MaxValue = 0;  // a track with no width leaves no room to turn
    }
    const float angle = static_cast<float>(TurnAngle);
    DesireAngle.y = std::clamp(DesireAngle.y, -MinValue * angle, MaxValue * angle);
}

void PlayerMovement::AimingControlls() {
    const float h = time().fixedDeltaTime;
    const float d = FixedTouchField::NormTouchDist().x;
    const float angle = static_cast<float>(std::abs(TurnAngle));
    DesireAngle.y = std::clamp(DesireAngle.y + d * static_cast<float>(TurnSpeed), -angle, angle);
    transform().setLocalRotation(
        eng::math::lerp(transform().localRotation(), eng::math::euler(DesireAngle), h * kAimTurnRate));
}

// --- Camera ---

void PlayerMovement::followCam() {
    eng::GameObject* camera = MovingCamera.get();
    if (!camera) return;
    const eng::Vec3 runner = transform().position();
    const eng::Vec3 at = camera->transform().position();
    const float dt = time().deltaTime;
    camera->transform().setPosition(
        {horizontalMovement2(), eng::math::lerp(at.y, runner.y + kCameraHeight, dt), runner.z - kCameraBack});
}

float PlayerMovement::horizontalMovement2() const {
    if (!horizontalCamMovement) return 0;
    const eng::GameObject* camera = MovingCamera.get();
    if (!camera) return 0;
    // The physics step stands in for the frame time here: the rig's side drift is
    // tuned to it and runs at that rate whatever the frame rate.
    return eng::math::moveTowards(camera->transform().position().x, transform().position().x / 2,
                                  time().fixedDeltaTime * followSpeed);
}

float PlayerMovement::horizontalMovement() const {
    const eng::GameObject* camera = MovingCamera.get();
    if (!camera) return 0;
    const float x = transform().position().x;
    const float cameraX = camera->transform().position().x;
    float target = 0;
    if (x > followDistance)
        target = x - followOffset;
    else if (x < -followDistance)
        target = x + followOffset;
    return eng::math::lerp(cameraX, target, time().fixedDeltaTime * followSpeed);
}

// --- Speed ---

void PlayerMovement::HandleSpeed() {
    if (SlowTimer <= 0) return;
    SlowTimer -= time().deltaTime;
    // Exact comparison on purpose: a slow-down that arrives mid-ramp starts no new ramp.
    if (desireForwordSpeed == ForwordSpeed) startRoutine(SpeedLerp(desireForwordSpeed, ForwordSpeed * 0.5f, 5));
    if (SlowTimer <= 0) {
        startRoutine(SpeedLerp(desireForwordSpeed, ForwordSpeed, 8));
        SlowTimer = 0;
    }
}

eng::Routine PlayerMovement::SpeedLerp(float before, float after, float speed) {
    eng::Ref<PlayerMovement> self(this);
    float t = 0;
    while (t <= 1) {
        t += time().frameDelta() * speed;
        desireForwordSpeed = eng::math::lerp(before, after, t);
        co_await eng::nextFrame();
        if (!self) co_return;
    }
}

eng::Routine PlayerMovement::hurdleBehaviour(eng::AnimationCurve /*curve*/) {
    // Run on the stack after a fall, so the runner may go first: check it after every wait.
    eng::Ref<PlayerMovement> self(this);
    float t = 0;
    while (t < 1) {
        t += time().frameDelta() * 10;
        desireForwordSpeed = eng::math::lerp(ForwordSpeed, kKnockBackSpeed, t);
        co_await eng::nextFrame();
        if (!self) co_return;
    }
    co_await eng::seconds(0.5);
    if (!self) co_return;
    t = 0;
    while (t < 1) {
        t += 2 * time().frameDelta();
        desireForwordSpeed = eng::math::lerp(kKnockBackSpeed, ForwordSpeed, t);
        co_await eng::nextFrame();
        if (!self) co_return;
    }
}

// --- Level life ---

void PlayerMovement::Reset() {
    TempStop = true;
    minWidth = -RampWidth;
    maxWidth = RampWidth;
    CanMoveForword = true;
    CanAim = false;
    setActive(MovingCamera, false);
    desireForwordSpeed = ForwordSpeed;
    SlowTimer = 0;
    if (RunHub* manager = RunHub::Instance())
        if (eng::Transform* start = manager->levelStart()) transform().setPosition(start->position());
    // The ending takes the hands off the runner; every level starts with them held.
    if (eng::GameObject* hands = Hands.get()) {
        hands->setActive(true);
        hands->transform().setParent(&transform());
    }
    if (MagnetController* magnet = Magnet.get()) {
        magnet->gameObject().setActive(false);
        setActive(magnet->MagneFillBar, false);
    }
}

void PlayerMovement::OnStartMove() {
    TempStop = false;
    setActive(MovingCamera, true);
}

void PlayerMovement::ResetAgain() {
    OnStartMove();
    if (CupReference* stack = CakeRef.get()) stack->MakeCakeUntouchable(2);
    const eng::Vec3 at = transform().position();
    transform().setPosition({0, at.y, at.z - 20});
    setActive(HittedHurdle, false);
}

void PlayerMovement::Stop() { canForceStop = true; }

// --- Track events ---

void PlayerMovement::Hurdle(eng::Transform& other) {
    Vibration::Vibrate(world(), world().random().range(55, 65));
    CupReference* stack = CakeRef.get();
    if (stack && stack->AllObjsToFollow.empty())
        if (RunHub* manager = RunHub::Instance()) manager->LvlFail("Hurdle");
    startRoutine(hurdleBehaviour(hitBehaviour));
    if (stack) stack->KnockMultiple(&other.gameObject(), true);
    Cues::current().particles(ParticleType::CakeHit, other.position() + eng::Vec3{0, 0.5f, 0}, eng::Vec3{0},
                                  nullptr);
    Cues::play(SoundType::Hit, 1);
}

void PlayerMovement::ExtraPath(game::ExtraPath& path) {
    if (TempStop) return;
    _path = &path;
    onVideoReward();
}

void PlayerMovement::onVideoReward() {
    game::ExtraPath* path = _path.get();
    if (!path) return;  // no route to ride: stay under the player's control
    TempStop = true;
    stopBody();
    startRoutine(MoveOnPoints(path->points));
}

eng::Routine PlayerMovement::MoveOnPoints(std::vector<eng::Ref<eng::Transform>> points) {
    eng::Ref<PlayerMovement> self(this);
    CanMoveForword = false;
    eng::Transform& me = transform();
    for (const eng::Ref<eng::Transform>& point : points) {
        if (!point) continue;
        const eng::Vec3 p0 = me.position();
        float t = 0;
        while (t < 1) {
            const eng::Transform* goal = point.get();
            if (!goal) break;  // the point went away mid-segment: go on to the next one
            const eng::Vec3 to = goal->position();
            t += segmentStep(time().frameDelta(), eng::math::distance(p0, to), ForwordSpeed);
            const eng::Vec3 position = eng::math::lerp(p0, to, eng::math::clamp01(t));
            me.setPosition(position);
            // On arrival there is no direction left to look along; keep the last facing.
            if (eng::math::magnitude(to - position) > 1e-6f) targetRotation = eng::math::lookRotation(to - position);
            me.setRotation(eng::math::slerp(me.rotation(), targetRotation, ForwordSpeed * time().frameDelta()));
            co_await eng::nextFrame();
            if (!self) co_return;
        }
    }
    TempStop = false;
    CanMoveForword = true;
    float t = 0;
    while (t < 1) {
        t += time().frameDelta() * 4;
        me.setRotation(eng::math::slerp(me.rotation(), eng::math::identity(), t));
        co_await eng::nextFrame();
        if (!self) co_return;
    }
}

eng::Routine PlayerMovement::MoveToPoint(eng::Vec3 desirePos) {
    // Run on the customer ending's component: the runner may go first.
    eng::Ref<PlayerMovement> self(this);
    co_await eng::seconds(0.75);
    if (!self) co_return;
    eng::Transform& me = transform();
    const eng::Vec3 p0 = me.position();
    const float length = eng::math::distance(p0, desirePos);
    float t = 0;
    while (t < 1 && !canForceStop) {
        t += segmentStep(time().frameDelta(), length, ForwordSpeed);
        me.setPosition(eng::math::lerp(p0, desirePos, eng::math::clamp01(t)));
        // The run's camera walks along, so the ramps and customers stay in view.
        followCam();
        co_await eng::nextFrame();
        if (!self) co_return;
    }
}

void PlayerMovement::Fall() {
    TempStop = true;
    stopBody();
    if (eng::Animator* animator = anim.get()) {
        animator->setTrigger(Falling);
        animator->applyRootMotion = true;
    }
    body().translate({0, 0.1f, 0}, eng::Space::World);
}

eng::Routine PlayerMovement::WallToJump() {
    eng::Ref<PlayerMovement> self(this);
    TempStop = true;
    stopBody();
    eng::Ref<eng::Animator> animator = anim;
    if (animator) {
        animator->applyRootMotion = true;
        animator->setTrigger(JumpOnWall);
    }
    co_await eng::seconds(2);
    if (!self) co_return;
    if (animator) animator->applyRootMotion = false;
    TempStop = false;
}

eng::Routine PlayerMovement::ChangePathArea(bool reset, float min, float max) {
    minWidth = reset ? -RampWidth : min;
    maxWidth = reset ? RampWidth : max;
    co_await eng::nextFrame();
}

float PlayerMovement::findDistance(const std::vector<eng::Ref<eng::Transform>>& points, int from, int to) const {
    const int last = static_cast<int>(points.size()) - 1;
    const int first = std::max(from, 0);
    const int end = std::min(to, last);
    float total = 0;
    for (int i = first; i < end; ++i) {
        const eng::Transform* a = points[static_cast<std::size_t>(i)].get();
        const eng::Transform* b = points[static_cast<std::size_t>(i) + 1].get();
        if (a && b) total += eng::math::distance(a->position(), b->position());
    }
    return total;
}

// --- Helpers ---

eng::Transform& PlayerMovement::body() const {
    if (eng::Rigidbody* rb = rigidbody.get()) return rb->transform();
    return transform();
}

void PlayerMovement::stopBody() {
    if (eng::Rigidbody* rb = rigidbody.get()) rb->velocity = eng::Vec3{0};
}

void PlayerMovement::reflect(eng::Reflector& r) {
    r.field("ForwordSpeed", ForwordSpeed, {0, 10});
    r.field("MoveBehavior", MoveBehavior);
    r.field("TurnSpeed", TurnSpeed, {30, 500});
    r.field("TurnAngle", TurnAngle, {0, 100});
    r.field("rigidbody", rigidbody);
    r.field("anim", anim);
    r.field("RampWidth", RampWidth);
    r.field("MovingCamera", MovingCamera);
    r.field("FinishCamera", FinishCamera);
    r.field("DesireMoveDir", DesireMoveDir);
    r.field("horizontalCamMovement", horizontalCamMovement);
    r.field("followSpeed", followSpeed);
    r.field("followDistance", followDistance, {0, 1.5f});
    r.field("followOffset", followOffset);
    r.field("fliped", fliped);
    r.field("graphCamera", graphCamera);
    r.field("gradient", gradient);
    r.field("CakeRef", CakeRef);
    r.field("Hands", Hands);
    r.field("AnimBehavior", AnimBehavior);
    r.field("hitBehaviour", hitBehaviour);
    r.field("Magnet", Magnet);
}

}  // namespace game

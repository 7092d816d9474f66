#include "game/runner/PlayerMovement.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/cakes/CupReference.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
// The magnet comes with its power-up; until its class is in the build there is none to switch off.
#if __has_include("game/runner/MagnetController.h")
#include "game/runner/MagnetController.h"
#define SUGARLINE_HAS_MAGNET 1
#else
#define SUGARLINE_HAS_MAGNET 0
#endif

namespace game {

namespace {
void setActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

void PlayerMovement::Reset() {
    TempStop = true;
    minWidth = -RampWidth;
    maxWidth = RampWidth;
    CanMoveForword = true;
    CanAim = false;
    setActive(MovingCamera, false);
    desireForwordSpeed = ForwordSpeed;
    SlowTimer = 0;
    if (GameManager* manager = GameManager::Instance())
        if (LevelProperties* level = manager->CurrentLevel())
            if (eng::Transform* start = level->StartingPosition.get()) transform().setPosition(start->position());
    // The ending takes the hands off the runner; every level starts with them held.
    if (eng::GameObject* hands = Hands.get()) {
        hands->setActive(true);
        hands->transform().setParent(&transform());
    }
#if SUGARLINE_HAS_MAGNET
    if (MagnetController* magnet = Magnet.get()) {
        magnet->gameObject().setActive(false);
        setActive(magnet->MagneFillBar, false);
    }
#endif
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
#if SUGARLINE_HAS_MAGNET
    r.field("Magnet", Magnet);
#endif
}

}  // namespace game

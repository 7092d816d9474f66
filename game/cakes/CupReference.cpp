#include "game/cakes/CupReference.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/cakes/CupProperties.h"
// The cake camera rig comes with the camera rigs; until its class is in the build it cannot be wired.
#if __has_include("game/runner/CakeFollow.h")
#include "game/runner/CakeFollow.h"
#define SUGARLINE_HAS_CAKE_FOLLOW 1
#else
#define SUGARLINE_HAS_CAKE_FOLLOW 0
#endif

namespace game {

void CupReference::MakeCakeUntouchable(float time) { startRoutine(UntouchableCakes(time)); }

eng::Routine CupReference::UntouchableCakes(float time) {
    setCollidersEnabled(false);
    co_await eng::seconds(time);
    // Cakes that joined during the window never lost their colliders; every cake
    // on the stack now, and the main cake, gets its collider back.
    setCollidersEnabled(true);
}

void CupReference::setCollidersEnabled(bool enabled) {
    for (const eng::Ref<CupProperties>& cake : AllObjsToFollow)
        if (cake && cake->colider) cake->colider->setEnabled(enabled);
    if (mainCakeProperty && mainCakeProperty->colider) mainCakeProperty->colider->setEnabled(enabled);
}

void CupReference::reflect(eng::Reflector& r) {
    r.field("MainCake", MainCake);
    r.field("mainCakeProperty", mainCakeProperty);
    r.field("speed", speed);
    r.field("maxDistance", maxDistance);
    r.field("ObjtoFollow", ObjtoFollow);
    r.field("desirePos", desirePos);
    r.field("velocity", velocity);
    r.field("AllObjsToFollow", AllObjsToFollow);
    r.field("CakeThings", CakeThings);
#if SUGARLINE_HAS_CAKE_FOLLOW
    r.field("CakeCamera", CakeCamera);
#endif
    r.field("BrideGroomModel", BrideGroomModel);
    r.field("TempObj", TempObj);
    r.field("tempList", tempList);
    r.field("rb", rb);
    r.field("hitCakeIndex", hitCakeIndex);
    r.field("height", height);
    r.field("CakePrefab", CakePrefab);
    r.field("ReArranged", ReArranged);
    r.field("positions", positions);
    r.field("Scale", Scale);
    r.field("cakeList", cakeList);
}

}  // namespace game

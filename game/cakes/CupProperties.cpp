#include "game/cakes/CupProperties.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
// The cake's pickup comes with the track pickups; until its class is in the build it cannot be wired.
#if __has_include("game/cakes/Pickable_Cup.h")
#include "game/cakes/Pickable_Cup.h"
#define SUGARLINE_HAS_PICKABLE_CUP 1
#else
#define SUGARLINE_HAS_PICKABLE_CUP 0
#endif

namespace game {

eng::GameObject* CupItems::GetObj(ObjectType type) const {
    if (type == ObjectType::Bad && Bad) return Bad.get();
    return Good.get();
}

eng::GameObject* CupItems::GetObjectByHierachy() const {
    const bool goodShown = Good && Good->activeInHierarchy();
    if (!goodShown && Bad && Bad->activeInHierarchy()) return Bad.get();
    return Good.get();
}

void CupItems::reflect(eng::Reflector& r) {
    r.field("Good", Good);
    r.field("Bad", Bad);
}

void CupProperties::CupType::reflect(eng::Reflector& r) {
    r.field("Name", Name);
    r.field("Cover", Cover);
    r.field("Baked", Baked);
    r.field("Filled", Filled);
    r.field("FilledCream1", FilledCream1);
    r.field("FilledCream2", FilledCream2);
    r.field("FilledCream3", FilledCream3);
    r.field("Toping_1", Toping_1);
    r.field("Toping_2", Toping_2);
    r.field("Toping_3", Toping_3);
    r.field("Toping_4", Toping_4);
    r.field("Toping_5", Toping_5);
    r.field("Toping_6", Toping_6);
    r.field("Toping_7", Toping_7);
    r.field("Toping_8", Toping_8);
    r.field("Toping_9", Toping_9);
    r.field("Toping_10", Toping_10);
    r.field("Toping_11", Toping_11);
    r.field("rainbowTopping", rainbowTopping);
    r.field("Unicorn", Unicorn);
    r.field("Pumpkin", Pumpkin);
    r.field("Wings", Wings);
    r.field("Choco_1", Choco_1);
    r.field("Choco_2", Choco_2);
    r.field("Choco_3", Choco_3);
    r.field("Oreo_1", Oreo_1);
    r.field("Oreo_2", Oreo_2);
    r.field("Oreo_3", Oreo_3);
    r.field("Cherry_1", Cherry_1);
    r.field("Cherry_2", Cherry_2);
    r.field("Cherry_3", Cherry_3);
    r.field("RoundCream_1", RoundCream_1);
    r.field("RoundCream_2", RoundCream_2);
    r.field("RoundCream_3", RoundCream_3);
    r.field("Lollipop_1", Lollipop_1);
    r.field("Lollipop_2", Lollipop_2);
    r.field("Lollipop_3", Lollipop_3);
    r.field("ChocoStick_1", ChocoStick_1);
    r.field("ChocoStick_2", ChocoStick_2);
    r.field("ChocoStick_3", ChocoStick_3);
    r.field("Parent", Parent);
    r.field("bacteria", bacteria);
    r.field("rainbowColor", rainbowColor);
}

void CupProperties::reflect(eng::Reflector& r) {
    r.field("AllObjs", AllObjs);
    r.field("initObjSize", initObjSize);
    r.field("startMOldType", startMOldType);
    r.field("nothaveMold", nothaveMold);
    r.field("colider", colider);
#if SUGARLINE_HAS_PICKABLE_CUP
    r.field("pickableCake", pickableCake);
#endif
    r.field("JumpCurve", JumpCurve);
    r.field("CoverTextures", CoverTextures);
    r.field("coverRendrer", coverRendrer);
    r.field("Index", Index);
    r.field("isFilled", isFilled);
    r.field("IsBaked", IsBaked);
    r.field("onBacteria", onBacteria);
    r.field("isCreamed", isCreamed);
}

}  // namespace game

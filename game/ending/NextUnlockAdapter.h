#pragma once
// The designer tables of the unlock bar: which cake kind each level's bar fills
// and from which fraction to which, and what each kind looks like.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

// The cake kinds the unlock bar works towards. Stored in content: new kinds go at the end.
enum class fillBarType : int { CupCake = 0, Donut = 1, none = 2 };
SL_ENUM_NAMES(fillBarType, "CupCake", "Donut", "none")

// One row per level number the player sees (VisibleLevelId).
struct NextUnlockAdapter {
    fillBarType Bar_Type = fillBarType::CupCake;
    eng::Vec2 MinMax{0, 0};  // fill fraction at the start (x) and at the end (y), each 0..1

    void reflect(eng::Reflector& r) {
        r.field("Bar_Type", Bar_Type);
        r.field("MinMax", MinMax);
    }
};

// One row per kind.
struct barFillingType {
    fillBarType Bar_Type = fillBarType::CupCake;
    std::string Icon;                 // sprite of the kind's icon
    eng::Ref<eng::GameObject> Obj;    // the kind's model, shown in the pop-up

    void reflect(eng::Reflector& r) {
        r.field("Bar_Type", Bar_Type);
        r.field("Icon", Icon);
        r.field("Obj", Obj);
    }
};

}  // namespace game

#pragma once
// One part group of one cake mould: the good and the bad variant of the same
// part (either may be absent), and the two qualities that choose between them.
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace eng {
class GameObject;
}

namespace game {

// The quality of a gate or machine, and the variant of a cake part it shows.
enum class ObjectType { Good = 0, Bad = 1 };
SL_ENUM_NAMES(ObjectType, "Good", "Bad")

// The cream layer a colour gate paints.
enum class CupColorLayer { first = 0, second = 1, third = 2 };
SL_ENUM_NAMES(CupColorLayer, "first", "second", "third")

struct CupItems {
    eng::Ref<eng::GameObject> Good;  // may be absent
    eng::Ref<eng::GameObject> Bad;   // may be absent

    // Bad when asked for Bad and it exists; Good in every other case, so a group
    // without a bad variant answers its good part for both qualities.
    eng::GameObject* GetObj(ObjectType type) const;
    // The variant shown now: Bad only when Good is absent or hidden and Bad is
    // shown; otherwise Good (which may be absent).
    eng::GameObject* GetObjectByHierachy() const;

    void reflect(eng::Reflector& r);
};

}  // namespace game

#include "game/cakes/CupItems.h"

#include "engine/core/GameObject.h"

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

}  // namespace game

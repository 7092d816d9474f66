/*
 * Chooses between the good and the bad part of a group, by a wanted quality or by what a mould
 * shows.
 */
#include "game/cakes/CupItems.h"

#include "game/cakes/CakeState.h"

namespace game {

PartId CupItems::GetObj(ObjectType type) const {
    if (type == ObjectType::Bad && Bad != kNoPart) return Bad;
    return Good;
}

PartId CupItems::GetObjectByHierachy(const CupType& mould) const {
    if (!mould.shows(Good) && mould.shows(Bad)) return Bad;
    return Good;
}

}  // namespace game

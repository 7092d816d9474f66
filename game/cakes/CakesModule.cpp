/*
 * Registers the cake components with the engine's registry in one call, each class under a string
 * equal to its own name, which has to stay unique among them.
 */
#include "game/cakes/CakesModule.h"

#include "game/cakes/CakeFollow.h"
#include "game/cakes/CakeParts.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/cakes/Pickable_Cup.h"

namespace game {

void registerCakesComponents(eng::ComponentRegistry& registry) {
    registry.add<CupProperties>("CupProperties");
    registry.add<CakeParts>("CakeParts");
    registry.add<CupReference>("CupReference");
    registry.add<CakeFollow>("CakeFollow");
    registry.add<Pickable_Cup>("Pickable_Cup");
}

}  // namespace game

#include "game/cakes/CakesModule.h"

#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"

namespace game {

void registerCakesComponents(eng::ComponentRegistry& registry) {
    registry.add<CupProperties>("CupProperties");
    registry.add<CupReference>("CupReference");
}

}  // namespace game

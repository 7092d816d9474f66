#include "game/meta/MetaModule.h"

#include "game/meta/CakeSelectionPopUp.h"

namespace game {

void registerMetaComponents(eng::ComponentRegistry& registry) {
    registry.add<CakeSelectionPopUp>("CakeSelectionPopUp");
}

}  // namespace game

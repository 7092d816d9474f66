#include "game/meta/MetaModule.h"

#include "game/cakes/CupProperties.h"
#include "game/meta/CakeSelectionPopUp.h"
#include "game/meta/HandManager.h"
#include "game/meta/ShopBtn.h"
#include "game/meta/ShopSystem.h"
#include "game/meta/TabButtonUI.h"
#include "game/meta/TabsUI.h"
#include "game/meta/Upgrading.h"

namespace game {

void registerMetaComponents(eng::ComponentRegistry& registry) {
    registry.add<CakeSelectionPopUp>("CakeSelectionPopUp");
    registry.add<Upgrading>("Upgrading");
    registry.add<ShopSystem>("ShopSystem");
    registry.add<ShopBtn>("ShopBtn");
    registry.add<HandManager>("HandManager");
    registry.add<TabsUI>("TabsUI");
    registry.add<TabButtonUI>("TabButtonUI");
    // The cakes read their cover through the shop, so a stored selection past the
    // shop's covers shows the same cover the shop falls back to.
    CupProperties::ShellsSelection = [] { return ShopSystem::Selection(Category::Shells); };
}

}  // namespace game

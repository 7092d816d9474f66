/*
 * Makes the meta game's components known to the engine's registry, each under a string equal to
 * its class name, and connects the cakes to the shop. The connection is a static callback on
 * CupProperties that asks ShopSystem for the Shells selection each time it is called, so it
 * follows later changes instead of keeping the value from registration time.
 */
#include "game/meta/MetaModule.h"

#include "game/cakes/CupProperties.h"
#include "game/meta/CakeSelectionPopUp.h"
#include "game/meta/HandManager.h"
#include "game/meta/ShopBtn.h"
#include "game/meta/ShopSystem.h"
#include "game/meta/TabButtonUI.h"
#include "game/meta/TabsUI.h"
#include "game/meta/Upgrading.h"
#include "game/meta/ChestBoxController.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DayControler.h"
#include "game/meta/GifSound.h"
#include "game/meta/GiftOpenObj.h"
#include "game/meta/RandomGift.h"
#include "game/meta/RandomGiftPopup.h"
#include "game/meta/RewardDay.h"
#include "game/meta/SettingsPanel.h"
#include "game/meta/TimerControl1.h"
#include "game/meta/WelcomeBack.h"
#include "game/meta/WellcomeBack.h"

namespace game {

// A new component of this group needs its include above and an add call here. The callback set in
// the middle captures nothing, so it does not depend on the registry or on this call's lifetime.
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
    registry.add<ChestBoxController>("ChestBoxController");
    registry.add<GifSound>("GifSound");
    registry.add<DailyReward>("DailyReward");
    registry.add<RewardDay>("RewardDay");
    registry.add<RandomGift>("RandomGift");
    registry.add<RandomGiftPopup>("RandomGiftPopup");
    registry.add<TimerControl1>("TimerControl1");
    registry.add<DayControler>("DayControler");
    registry.add<GiftOpenObj>("GiftOpenObj");
    // WelcomeBack and WellcomeBack are two separate classes whose names differ by one letter, so
    // keep each string paired with its own type.
    registry.add<WelcomeBack>("WelcomeBack");
    registry.add<WellcomeBack>("WellcomeBack");
    registry.add<SettingsPanel>("SettingsPanel");
}

}  // namespace game

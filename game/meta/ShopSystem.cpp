/*
 * Carries out the shop's purchases and selections for the item buttons. Opening the panel links
 * each tab to the shop and sets it up; a press then arrives from ShopBtn, and both ways of paying
 * end in unlockAndSelect. Selection also answers when the scene has no shop, by reading the store.
 */
#include "game/meta/ShopSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/meta/ShopBtn.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

ShopSystem* ShopSystem::Instance() {
    if (!instance && eng::World::hasCurrent()) instance = eng::World::current().findObjectOfType<ShopSystem>(true);
    return instance.get();
}

int ShopSystem::Selection(Category category) {
    const auto at = static_cast<std::size_t>(category);
    // The category's number is the index into Tabs, so Shells (2) reads Tabs[2]; the list must
    // keep the enum's order.
    if (ShopSystem* shop = Instance(); shop && at < shop->Tabs.size()) return shop->Tabs[at].SelectedItem();
    // No shop in the scene: what the store says.
    Tabs_Data stored;
    stored.TabType = category;
    return GameData::Store().getInt(stored.SelectionKey(), 0);
}

void ShopSystem::awake() {
    if (!instance) instance = this;
}

void ShopSystem::onEnable() {
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        // The links come before Setup because ShopBtn::Setup copies both of them from the tab.
        Tabs[i].shop = this;
        Tabs[i].tabIndex = static_cast<int>(i);
        Tabs[i].Setup();
    }
}

void ShopSystem::onDisable() {
    // Closing the shop ends the notice's timer with it: hide the notice now, or
    // it would still cover the shop (and block every purchase) at the next opening.
    if (eng::GameObject* notice = notEnoughCoins.get()) notice->setActive(false);
}

void ShopSystem::SelectItem(Tabs_Data& tab, int index) {
    if (ShopBtn* button = tab.item(index)) button->SelectItem();
    tab.Refresh();
}

void ShopSystem::BuyWithCoins(Tabs_Data& tab, int index) {
    ShopBtn* button = tab.item(index);
    if (!button) return;
    // Exactly enough is accepted: 300 coins buy an item priced 300 and leave 0. The button was
    // looked up first, so a missing item costs nothing.
    if (GameData::Coins() >= button->Price) {
        GameData::AddCoins(-static_cast<long long>(button->Price));
        unlockAndSelect(tab.tabIndex, index);
        return;
    }
    eng::GameObject* notice = notEnoughCoins.get();
    if (!notice || notice->activeSelf()) return;  // a press while it shows does nothing
    notice->setActive(true);
    eng::Ref<eng::GameObject> shown(notice);
    startRoutine(Delay(
        [shown] {
            if (eng::GameObject* n = shown.get()) n->setActive(false);
        },
        kNoticeSeconds));
}

void ShopSystem::BuyWithVideo(Tabs_Data& tab, int index) {
    // The callback runs after this call may have returned, so it captures a Ref and plain indices;
    // a reference to the tab could be invalid by then. The grant checks the Ref again, since the
    // shop can disappear during the pause too.
    eng::Ref<ShopSystem> self(this);
    const int tabIndex = tab.tabIndex;
    AdsManager::Instance().ShowRewarded(
        [self, tabIndex, index] {
            ShopSystem* shop = self.get();
            if (!shop) return;
            auto grant = [self, tabIndex, index] {
                if (ShopSystem* live = self.get()) live->unlockAndSelect(tabIndex, index);
            };
            // A hidden shop runs no timed sequences: the item is granted at once rather than lost.
            if (shop->gameObject().activeInHierarchy()) shop->startRoutine(shop->Delay(grant, kVideoRewardSeconds));
            else grant();
        },
        "Shop_" + categoryName(tab.TabType) + "_" + std::to_string(index));
}

void ShopSystem::unlockAndSelect(int tabIndex, int index) {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(Tabs.size())) return;
    Tabs_Data& tab = Tabs[static_cast<std::size_t>(tabIndex)];
    ShopBtn* button = tab.item(index);
    if (!button) return;
    // Ownership is stored before the selection, so the item being selected is an owned one. The
    // tab is redrawn after both, which also updates the button that lost the selection.
    button->UnlockItem();
    button->SelectItem();
    tab.Refresh();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras,
                                        {"Shop", categoryName(tab.TabType), std::to_string(index)});
}

// The callback is taken by value: the coroutine keeps its own copy in its frame, so a temporary
// lambda passed in is still valid after the wait.
eng::Routine ShopSystem::Delay(std::function<void()> callback, float waittime) {
    co_await eng::seconds(waittime);
    if (callback) callback();
}

void ShopSystem::reflect(eng::Reflector& r) {
    r.field("Tabs", Tabs);
    r.field("notEnoughCoins", notEnoughCoins);
}

}  // namespace game

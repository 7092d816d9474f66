/*
 * Holds one shop item's buy state and draws it. A press goes from BuyBtn to ShopSystem, which
 * checks payment and then calls back UnlockItem and SelectItem here. Setup must run first, since
 * it supplies the shop, the tab index and the item index that the other methods use.
 */
#include "game/meta/ShopBtn.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/ending/EndingHub.h"
#include "game/meta/ShopSystem.h"

namespace game {

namespace {

void setOn(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get()) o->setActive(on);
}

}  // namespace

// Looks the tab up by index each time instead of keeping a pointer, which would dangle if the Tabs
// vector moved its elements or the shop were destroyed.
Tabs_Data* ShopBtn::MyTab() const {
    ShopSystem* shop = obj.get();
    if (!shop || tabIndex_ < 0 || tabIndex_ >= static_cast<int>(shop->Tabs.size())) return nullptr;
    return &shop->Tabs[static_cast<std::size_t>(tabIndex_)];
}

void ShopBtn::BuyBtn() {
    Tabs_Data* tab = MyTab();
    ShopSystem* shop = ShopSystem::Instance();
    if (!tab || !shop) {
        eng::log::error("ShopBtn on '" + gameObject().name + "': pressed before the shop set it up");
        return;
    }
    switch (state) {
        case BuyState::Video: shop->BuyWithVideo(*tab, MyIndex); break;
        case BuyState::Coins: shop->BuyWithCoins(*tab, MyIndex); break;
        case BuyState::Unlocked: shop->SelectItem(*tab, MyIndex); break;
        case BuyState::Selected: break;
    }
}

// Merges the designer's state with the stored ownership: an item set to Coins stays locked until
// its key holds 1. A button still Selected from an earlier opening fails the first test, and its
// stored 1 then takes it back to Unlocked, so the selection has to be applied again after this.
void ShopBtn::Setup(Tabs_Data& currentTab, int index) {
    MyIndex = index;
    tabIndex_ = currentTab.tabIndex;
    obj = currentTab.shop;
    const std::string key = currentTab.OwnershipKey(index);
    // Free items count as owned from the first opening.
    if (state == BuyState::Unlocked) GameData::Store().setInt(key, 1);
    else if (GameData::Store().getInt(key, 0) == 1) state = BuyState::Unlocked;
    UpdateIcon(Item);
    Refresh();
}

void ShopBtn::Refresh() {
    setOn(Locked, state == BuyState::Coins || state == BuyState::Video);
    setOn(Unlocked, state == BuyState::Unlocked);
    setOn(Selected, state == BuyState::Selected);
    if (state == BuyState::Coins) {
        setOn(coinsBtn, true);
        setOn(VideoBtn, false);
        if (eng::Text* text = Coins.get()) text->text = std::to_string(Price);
    } else if (state == BuyState::Video) {
        setOn(coinsBtn, false);
        setOn(VideoBtn, true);
    }
}

void ShopBtn::UpdateIcon(const std::string& sprite) {
    for (const eng::Ref<eng::Image>& icon : Icons)
        if (eng::Image* image = icon.get()) image->sprite = sprite;
}

// Stores the ownership at once, so that the next Setup finds the item owned; selecting it is a
// separate step.
void ShopBtn::UnlockItem() {
    if (Tabs_Data* tab = MyTab()) GameData::Store().setInt(tab->OwnershipKey(MyIndex), 1);
    state = BuyState::Unlocked;
    Refresh();
}

void ShopBtn::SelectItem() {
    Tabs_Data* tab = MyTab();
    if (!tab) return;
    // The old selection must be looked up before SetSelectedItem overwrites it. If this button is
    // itself the old selection, it goes to Unlocked and straight back to Selected. The previous
    // button only changes state here; redrawing it is left to the tab's Refresh, which ShopSystem
    // calls afterwards.
    if (ShopBtn* previous = tab->item(tab->SelectedItem())) previous->state = BuyState::Unlocked;
    state = BuyState::Selected;
    tab->SetSelectedItem(MyIndex);
    // Raised after the new selection is set, so listeners that ask for it get the new item.
    if (EndingHub* manager = EndingHub::Instance())
        if (manager->OnShopUpgrade.count() > 0) manager->OnShopUpgrade.invoke();
    Refresh();
}

void ShopBtn::reflect(eng::Reflector& r) {
    r.field("state", state);
    r.field("Price", Price, {0, 1000000});
    r.field("Coins", Coins);
    r.field("Item", Item);
    r.field("Icons", Icons);
    r.field("VideoBtn", VideoBtn);
    r.field("coinsBtn", coinsBtn);
    r.field("Locked", Locked);
    r.field("Unlocked", Unlocked);
    r.field("Selected", Selected);
    r.field("obj", obj);
}

}  // namespace game

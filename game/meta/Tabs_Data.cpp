/*
 * Resolves one category's stored index to a shop button and brings the whole tab in line with it.
 * Setup first gives every button this record and its own index, then lets a single item select
 * itself. SelectedItem checks the stored index against Data on each read, while SetSelectedItem
 * writes what it is given.
 */
#include "game/meta/Tabs_Data.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/meta/ShopBtn.h"

namespace game {

int Tabs_Data::SelectedItem() const {
    const int stored = GameData::Store().getInt(SelectionKey(), 0);
    return stored >= 0 && stored < static_cast<int>(Data.size()) ? stored : 0;
}

void Tabs_Data::SetSelectedItem(int value) { GameData::Store().setInt(SelectionKey(), value); }

ShopBtn* Tabs_Data::item(int index) const {
    if (index < 0 || index >= static_cast<int>(Data.size())) return nullptr;
    return Data[static_cast<std::size_t>(index)].get();
}

void Tabs_Data::Setup() {
    for (std::size_t i = 0; i < Data.size(); ++i) {
        ShopBtn* button = Data[i].get();
        if (!button) continue;
        button->Setup(*this, static_cast<int>(i));
        // An item can come out of its own Setup as Selected; lowering it to Unlocked leaves the
        // choice to the one SelectItem call after the loop.
        if (button->state == BuyState::Selected) button->state = BuyState::Unlocked;
        button->Refresh();
    }
    if (ShopBtn* selected = item(SelectedItem())) selected->SelectItem();
    else eng::log::error("shop: the " + categoryName(TabType) + " tab has no item " + std::to_string(SelectedItem()) +
                         " to select");
}

void Tabs_Data::Refresh() {
    for (const eng::Ref<ShopBtn>& button : Data)
        if (ShopBtn* b = button.get()) b->Refresh();
}

void Tabs_Data::reflect(eng::Reflector& r) {
    r.field("TabType", TabType);
    r.field("Data", Data);
}

}  // namespace game

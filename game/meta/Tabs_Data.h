#pragma once
// One category of the shop: its item buttons and the stored selection. The
// selection is an index under the category's name + "Slected" (default 0). A
// stored index that is not one of the tab's items (an older build had more, or
// the store holds garbage) reads as item 0, which every category gives away.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/meta/ShopCategory.h"

namespace game {

class ShopBtn;
class ShopSystem;

struct Tabs_Data {
    Category TabType = Category::Hands;
    std::vector<eng::Ref<ShopBtn>> Data;  // the items; index = the item's MyIndex

    // Run time, set by the shop before Setup: whose tab this is and where.
    eng::Ref<ShopSystem> shop;
    int tabIndex = 0;

    std::string SelectionKey() const { return categoryName(TabType) + "Slected"; }
    std::string OwnershipKey(int index) const { return categoryName(TabType) + " " + std::to_string(index); }
    int SelectedItem() const;
    void SetSelectedItem(int value);
    ShopBtn* item(int index) const;  // null outside Data or for an empty entry

    // Sets every item up from the store, then selects the stored selection.
    void Setup();
    void Refresh();

    void reflect(eng::Reflector& r);
};

}  // namespace game

#pragma once
// One item button of the shop. Its state starts as the designer set it (free,
// for coins or for a video) and becomes Unlocked once the store says the item
// is owned; Selected is a run-time look of the chosen item only.
//
//   state      Locked  Unlocked  Selected  coinsBtn  VideoBtn  Coins text
//   Unlocked   off     on        off       -         -         -
//   Selected   off     off       on        -         -         -
//   Coins      on      off       off       on        off       Price
//   Video      on      off       off       off       on        -
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/meta/ShopCategory.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class ShopSystem;
struct Tabs_Data;

class ShopBtn : public eng::ComponentOf<ShopBtn> {
public:
    BuyState state = BuyState::Unlocked;  // designer: Unlocked, Coins or Video
    int Price = 0;                        // coins, shown in state Coins
    eng::Ref<eng::Text> Coins;
    std::string Item;                     // the item's picture (a sprite name)
    std::vector<eng::Ref<eng::Image>> Icons;  // every one shows Item
    eng::Ref<eng::GameObject> VideoBtn, coinsBtn;
    eng::Ref<eng::GameObject> Locked, Unlocked, Selected;
    eng::Ref<ShopSystem> obj;             // the shop
    int MyIndex = 0;                      // (run time) place in its category

    void BuyBtn();  // the item was pressed
    void Setup(Tabs_Data& currentTab, int index);
    void Refresh();
    void UpdateIcon(const std::string& sprite);
    void UnlockItem();
    void SelectItem();
    // The category this button was set up in; null before set-up or once the shop is gone.
    Tabs_Data* MyTab() const;

    void reflect(eng::Reflector& r) override;

private:
    int tabIndex_ = -1;  // MyTab's place in the shop's Tabs
};

}  // namespace game

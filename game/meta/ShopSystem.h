#pragma once
// The shop panel: three categories of cosmetic items (hand looks, jewellery,
// cake covers) bought with coins or unlocked by a rewarded video. Exactly one
// item per category is selected; the selection persists, and each change raises
// GameManager's OnShopUpgrade so the hands and the cakes redraw themselves.
// Ownership and selection live in the preferences store and are re-read every
// time the shop opens.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/meta/Tabs_Data.h"

namespace game {

class ShopSystem : public eng::ComponentOf<ShopSystem> {
public:
    static constexpr float kNoticeSeconds = 2.0f;        // the too-few-coins notice shows this long
    static constexpr float kVideoRewardSeconds = 0.2f;   // pause between a video's end and its item

    std::vector<Tabs_Data> Tabs;  // in Category order: 0 Hands, 1 Jewellery, 2 Shells
    eng::Ref<eng::GameObject> notEnoughCoins;

    // The first shop created while none was alive. The panel starts hidden, so
    // before it ever opens this finds the scene's shop, hidden or not.
    static ShopSystem* Instance();
    static void ResetStatics() { instance = nullptr; }
    // The selection of a category through the scene's shop; 0 when there is none.
    static int Selection(Category category);

    void BuyWithCoins(Tabs_Data& tab, int index);
    void BuyWithVideo(Tabs_Data& tab, int index);
    void SelectItem(Tabs_Data& tab, int index);
    eng::Routine Delay(std::function<void()> callback, float waittime);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;

private:
    void unlockAndSelect(int tabIndex, int index);  // the purchase, once paid for

    static inline eng::Ref<ShopSystem> instance;
};

}  // namespace game

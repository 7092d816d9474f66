#pragma once
// One row of the upgrade panel. Its level lives in the preferences store under
// "Upgrade" + Name (default 1). The first level-up is bought with coins at
// level x 1000 when the player has them; every later one, and the first one
// without the coins, is granted by a rewarded video.
//
//   UpdateUI     level 1, coins < price   level 1, coins >= price   level >= 2
//   coinsBtn     off                      on                        off
//   VideoBtn     on                       off                       on
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class ParticleSystem;
class Text;
class Reflector;
}  // namespace eng

namespace game {

class Upgrading;

struct UpgradeThing {
    static constexpr int kPricePerLevel = 1000;  // coins per level of the row

    std::string Name;  // identity: forms the preference key and the advert and analytics names
    eng::Ref<eng::Text> lvl;    // "Lvl." + level
    eng::Ref<eng::Text> Coins;  // the coin price
    eng::Ref<eng::GameObject> VideoBtn;
    eng::Ref<eng::GameObject> coinsBtn;
    eng::Ref<eng::GameObject> btn;               // may carry an animator with a state "lvlup"
    eng::Ref<eng::ParticleSystem> _Particles;    // may be empty; played on every level-up
    eng::Ref<Upgrading> obj;                     // (run time) the panel that last pressed the row

    std::string LevelKey() const { return "Upgrade" + Name; }
    int currentLvl() const;
    void setCurrentLvl(int value);
    int UpgradeForCoins() const { return currentLvl() * kPricePerLevel; }

    // The row was pressed on `panel`: coins when they pay for a first level-up, a video otherwise.
    void BuyBtn(Upgrading& panel, int index);
    void BuyWithCoins();
    void BuyWithVideo();
    void Upgrade();
    void UpdateUI();

    void reflect(eng::Reflector& r);
};

}  // namespace game

#pragma once
// The upgrade panel of the main menu: a list of rows, each a named upgrade with
// its level and price. Every time the panel shows it redraws its rows, since the
// coin balance may have changed while it was away.
#include <vector>

#include "engine/core/Component.h"
#include "game/meta/UpgradeThing.h"

namespace game {

class Upgrading : public eng::ComponentOf<Upgrading> {
public:
    std::vector<UpgradeThing> UpgradeButtons;  // designer-set rows

    // Bound to the row buttons: Index is the row's place in UpgradeButtons.
    void BuyBtn(int Index);
    void Refresh();  // redraws every row

    void onEnable() override { Refresh(); }
    void reflect(eng::Reflector& r) override;
};

}  // namespace game

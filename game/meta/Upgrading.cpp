/*
 * Routes a button press to the row at that index and redraws all rows on request. The row receives
 * the panel and its index, so it can find itself again after a video and refresh its siblings.
 */
#include "game/meta/Upgrading.h"

#include "engine/core/Log.h"
#include "game/runner/Cues.h"

namespace game {

void Upgrading::BuyBtn(int Index) {
    Cues::play(SoundType::ButtonClick, 1);
    if (Index < 0 || Index >= static_cast<int>(UpgradeButtons.size())) {
        eng::log::error("Upgrading on '" + gameObject().name + "': no row " + std::to_string(Index) + " (it has " +
                        std::to_string(UpgradeButtons.size()) + ")");
        return;
    }
    UpgradeButtons[static_cast<std::size_t>(Index)].BuyBtn(*this, Index);
}

void Upgrading::Refresh() {
    for (UpgradeThing& row : UpgradeButtons) row.UpdateUI();
}

void Upgrading::reflect(eng::Reflector& r) { r.field("UpgradeButtons", UpgradeButtons); }

}  // namespace game

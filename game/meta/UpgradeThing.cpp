/*
 * Sells level-ups for one row and keeps its widgets in step with the stored level and the coin
 * balance. A press enters through BuyBtn, which pays with coins at once or asks for a rewarded
 * video; both routes end in Upgrade. Upgrade stores the new level before redrawing, because the
 * price and the choice of button are worked out from the store each time.
 */
#include "game/meta/UpgradeThing.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/meta/Upgrading.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {

void setOn(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get()) o->setActive(on);
}

}  // namespace

int UpgradeThing::currentLvl() const { return GameData::Store().getInt(LevelKey(), 1); }

void UpgradeThing::setCurrentLvl(int value) { GameData::Store().setInt(LevelKey(), value); }

// The panel is remembered first, since Upgrade later redraws the other rows through it. At level 1
// the price is 1000: a balance of 1000 pays in coins, 999 goes to the video, and from level 2 the
// balance no longer matters.
void UpgradeThing::BuyBtn(Upgrading& panel, int index) {
    obj = &panel;
    if (GameData::Coins() >= UpgradeForCoins() && currentLvl() <= 1) {
        BuyWithCoins();
        return;
    }
    // The row is a record of the panel: the reward finds it again through the panel.
    eng::Ref<Upgrading> owner(&panel);
    AdsManager::Instance().ShowRewarded(
        [owner, index] {
            // The reward may arrive after the panel is gone or its list has become shorter, so
            // both are checked again. The lower bound was already checked by the panel when the
            // button was pressed.
            if (Upgrading* live = owner.get())
                if (index < static_cast<int>(live->UpgradeButtons.size())) live->UpgradeButtons[index].BuyWithVideo();
        },
        "MenuUpgrade_" + Name);
}

void UpgradeThing::BuyWithCoins() {
    // The price must be taken before Upgrade: it follows the level, so afterwards it would read
    // 2000 instead of 1000.
    GameData::AddCoins(-static_cast<long long>(UpgradeForCoins()));
    Upgrade();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Upgrade", Name, "Coins"});
}

void UpgradeThing::BuyWithVideo() {
    Upgrade();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Upgrade", Name, "Video"});
}

void UpgradeThing::Upgrade() {
    setCurrentLvl(currentLvl() + 1);
    // Redraws this row even when no panel has been remembered; with a panel, the Refresh below
    // covers it again.
    UpdateUI();
    // Every row: the balance changed, so a first level-up may no longer be affordable.
    if (Upgrading* panel = obj.get()) panel->Refresh();
    if (eng::GameObject* button = btn.get())
        if (auto* animator = button->getComponent<eng::Animator>()) animator->play("lvlup", 0);
    if (eng::ParticleSystem* particles = _Particles.get()) particles->play();
}

void UpgradeThing::UpdateUI() {
    const int level = currentLvl();
    const bool coinsPay = level < 2 && GameData::Coins() >= UpgradeForCoins();
    setOn(coinsBtn, coinsPay);
    setOn(VideoBtn, !coinsPay);
    if (eng::Text* text = lvl.get()) text->text = "Lvl." + std::to_string(level);
    if (eng::Text* text = Coins.get()) text->text = std::to_string(UpgradeForCoins());
}

void UpgradeThing::reflect(eng::Reflector& r) {
    r.field("Name", Name);
    r.field("lvl", lvl);
    r.field("Coins", Coins);
    r.field("VideoBtn", VideoBtn);
    r.field("coinsBtn", coinsBtn);
    r.field("btn", btn);
    r.field("_Particles", _Particles);
}

}  // namespace game

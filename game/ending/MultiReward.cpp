/*
 * Pays the level's reward, plain or multiplied, once per opening. onEnable clears paid_, revives
 * the buttons and fixes PriceAmount; Rewarded and NormalReward both feed pay, which blocks further
 * claims, pays and schedules the reload.
 */
#include "game/ending/MultiReward.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ending/CoinsGenerator.h"
#include "game/ending/RewardPayout.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void MultiReward::onEnable() {
    paid_ = false;
    reward::setInteractable(MultiBtn, NormalBtn, true);
    PriceAmount = reward::levelReward(*this);
    // With a reward of 120 and multiply at 5 the label reads 600, the same product Rewarded pays.
    if (eng::Text* text = MultipleText.get()) text->text = std::to_string(PriceAmount * multiply);
}

void MultiReward::Rewarded() { pay(PriceAmount * multiply); }

void MultiReward::NormalReward() { pay(PriceAmount); }

void MultiReward::pay(int amount) {
    if (paid_) return;
    // Set before paying, so a claim that arrives during the payout or later returns at the check
    // above.
    paid_ = true;
    reward::setInteractable(MultiBtn, NormalBtn, false);
    reward::payCoins(amount, coinsGen, *this);
    invoke("RestartLevel", kReloadDelay, [this] { RestartLevel(); });
}

void MultiReward::RestartLevel() {
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {reward::completedLevelLabel(), "Complete_Next"});
    // The reload waits for the end of the frame, so the report still goes out.
    world().reloadScene();
}

void MultiReward::reflect(eng::Reflector& r) {
    r.field("value", value);
    r.field("Behavior", Behavior);
    r.field("multiply", multiply);
    r.field("MultiBtn", MultiBtn);
    r.field("NormalBtn", NormalBtn);
    r.field("MultipleText", MultipleText);
    r.field("NoramlText", NoramlText);
    r.field("PriceAmount", PriceAmount);
    r.field("coinsGen", coinsGen);
}

}  // namespace game

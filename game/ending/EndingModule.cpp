/*
 * Makes the ending's component classes known to the registry the caller passes in, pairing each
 * with a string spelled like the class. It works on that registry alone and keeps no state of its
 * own.
 */
#include "game/ending/EndingModule.h"

#include "game/ending/CakeDistribution.h"
#include "game/ending/CashAmount.h"
#include "game/ending/CashAmountParticles.h"
#include "game/ending/CashAnim.h"
#include "game/ending/CashRain.h"
#include "game/ending/CoinsGenerator.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/ending/KeyBar.h"
#include "game/ending/MoveCoins.h"
#include "game/ending/MoveUi.h"
#include "game/ending/MultiReward.h"
#include "game/ending/MultiRewardOnVideo.h"
#include "game/ending/MoveToWards.h"
#include "game/ending/NextUnlock.h"
#include "game/ending/UIUpdate.h"

namespace game {

// The type and the string are independent, so the compiler cannot notice a mismatch: renaming a
// class leaves its old string in place. A new component needs both its include above and a line
// here.
void registerEndingComponents(eng::ComponentRegistry& registry) {
    registry.add<KeyBar>("KeyBar");
    registry.add<CashAnim>("CashAnim");
    registry.add<CashAmount>("CashAmount");
    registry.add<CoinsGenerator>("CoinsGenerator");
    registry.add<MoveCoins>("MoveCoins");
    registry.add<UIUpdate>("UIUpdate");
    registry.add<CashRain>("CashRain");
    registry.add<CashAmountParticles>("CashAmountParticles");
    registry.add<MoveUi>("MoveUi");
    registry.add<CakeDistribution>("CakeDistribution");
    registry.add<CustomerEndingRef>("CustomerEndingRef");
    registry.add<EndingAnimPanel>("EndingAnimPanel");
    registry.add<MultiReward>("MultiReward");
    registry.add<MultiRewardOnVideo>("MultiRewardOnVideo");
    registry.add<NextUnlock>("NextUnlock");
    registry.add<MoveToWards>("MoveToWards");
}

}  // namespace game

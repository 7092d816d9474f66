/*
 * Pays level rewards for the reward screens. A screen reads the unmultiplied reward with
 * levelReward and hands its final amount to payCoins; errors name that screen through where, so a
 * wiring problem can be found in the scene.
 */
#include "game/ending/RewardPayout.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ending/CoinsGenerator.h"
#include "game/data/GameData.h"
#include "game/ending/EndingHub.h"

namespace game::reward {

namespace {
std::string where(const eng::Component& screen) {
    return std::string(screen.typeName()) + " on '" + screen.name() + "'";
}
}  // namespace

int levelReward(const eng::Component& screen) {
    if (EndingHub* manager = EndingHub::Instance()) return manager->TempTotalCash;
    eng::log::error(where(screen) + ": the scene has no GameManager, so there is no level reward to pay");
    return 0;
}

// The balance is raised before the fountain is looked up, so a screen without one still pays in
// full and loses only the animation.
void payCoins(int amount, const eng::Ref<CoinsGenerator>& fountain, const eng::Component& screen) {
    GameData::AddCoins(amount);
    if (CoinsGenerator* coins = fountain.get())
        coins->Generate(nullptr, -1);
    else
        eng::log::error(where(screen) + ": coinsGen is not set; the coins are paid but none fly to the counter");
}

void setInteractable(const eng::Ref<eng::Button>& first, const eng::Ref<eng::Button>& second, bool on) {
    if (eng::Button* button = first.get()) button->interactable = on;
    if (eng::Button* button = second.get()) button->interactable = on;
}

std::string completedLevelLabel() { return "LVL_" + std::to_string(GameData::VisibleLevelId()); }

}  // namespace game::reward

#pragma once
// What the two reward screens share: the level's reward to multiply, the
// payment into the coin balance with its fountain, and the buttons that stop
// taking presses once a screen has paid.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
}

namespace game {

class CoinsGenerator;

namespace reward {

// GameManager's TempTotalCash: the reward of the level just completed. 0, with an
// error naming the screen, when the scene has no GameManager.
int levelReward(const eng::Component& screen);
// Coins += amount, then a burst of the screen's fountain towards the coin counter.
void payCoins(int amount, const eng::Ref<CoinsGenerator>& fountain, const eng::Component& screen);
void setInteractable(const eng::Ref<eng::Button>& first, const eng::Ref<eng::Button>& second, bool on);
// "LVL_" + VisibleLevelId: after a completion, the number of the level just completed.
std::string completedLevelLabel();

}  // namespace reward
}  // namespace game

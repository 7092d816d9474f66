#pragma once
#include "engine/core/Registry.h"

namespace game {

// GameManager, LevelProperties, MultiEnv, LevelId_Text, GameSpeed, FailScreen.
void registerFlowComponents(eng::ComponentRegistry& registry);

}  // namespace game

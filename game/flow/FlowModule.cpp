/*
 * Adds the components that run a level's flow, from the manager and the level data to the finish
 * line and the result screens, to the registry. The names are plain strings, so renaming a class
 * does not change its registered name.
 */
#include "game/flow/FlowModule.h"

#include "game/flow/ExitScreen.h"
#include "game/flow/FailScreen.h"
#include "game/flow/FinishLine.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/LevelComplete.h"
#include "game/flow/LevelId_Text.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/MultiEnv.h"

namespace game {

void registerFlowComponents(eng::ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<LevelProperties>("LevelProperties");
    registry.add<MultiEnv>("MultiEnv");
    registry.add<LevelId_Text>("LevelId_Text");
    registry.add<GameSpeed>("GameSpeed");
    registry.add<FailScreen>("FailScreen");
    registry.add<FinishLine>("FinishLine");
    registry.add<LevelComplete>("LevelComplete");
    registry.add<ExitScreen>("ExitScreen");
}

}  // namespace game

#pragma once
// Assembles the game scene: the process-wide managers (once), the environment,
// the cameras, the level list, the runner with its stack and main cake, the
// screens of the canvas and the GameManager wired to all of them.
#include <string>

#include "engine/core/World.h"

namespace game {

struct GameSceneContent {
    std::string levelList = "levels/levels.json";  // template whose children carry LevelProperties
    std::string mainCake = "prefabs/cake.json";    // the cake the hands hold
    std::string materials = "materials.json";      // material library, relative to the content root
    std::string customerEnding = "prefabs/ending/CustomerEnding.json";  // ramps, customers and their props
};

inline constexpr const char* kGameSceneName = "game";

// Registers the scene under kGameSceneName; loading it builds everything anew.
void registerGameScene(eng::World& world, GameSceneContent content = {});
void buildGameScene(eng::World& world, const GameSceneContent& content);

}  // namespace game

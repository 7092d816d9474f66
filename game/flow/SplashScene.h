#pragma once
// Assembles the splash scene: the start-up object (init), the terms panel with
// its accept button and privacy link, the loading overlay with its progress bar
// (Splash), and the advertising layer's splash popup, which preloads the game
// scene's content and then loads the game scene.
#include "engine/core/World.h"
#include "game/flow/GameScene.h"

namespace game {

inline constexpr const char* kSplashSceneName = "splash";

// Registers the scene under kSplashSceneName; it goes on to kGameSceneName.
void registerSplashScene(eng::World& world, GameSceneContent content = {});
void buildSplashScene(eng::World& world, const GameSceneContent& content);

}  // namespace game

#pragma once
// Registers the start-up components content files can name: Splash,
// SplashLoadingDummy, init, PrivacyPolicyBtn, CrossProm.
#include "engine/core/Registry.h"

namespace game {

void registerSplashComponents(eng::ComponentRegistry& registry);

}  // namespace game

/*
 * Binds five start-up component classes to the string names the registry knows them by, one call
 * per class; each string repeats its class name exactly.
 */
#include "game/splash/SplashModule.h"

#include "game/splash/CrossProm.h"
#include "game/splash/PrivacyPolicyBtn.h"
#include "game/splash/Splash.h"
#include "game/splash/SplashLoadingDummy.h"
#include "game/splash/init.h"

namespace game {

void registerSplashComponents(eng::ComponentRegistry& registry) {
    registry.add<Splash>("Splash");
    registry.add<SplashLoadingDummy>("SplashLoadingDummy");
    registry.add<init>("init");
    registry.add<PrivacyPolicyBtn>("PrivacyPolicyBtn");
    registry.add<CrossProm>("CrossProm");
}

}  // namespace game

#include "game/services/ServicesModule.h"

#include "game/services/AdsManager.h"
#include "game/services/SplashPopup.h"

namespace game {

void registerServicesComponents(eng::ComponentRegistry& registry) {
    registry.add<AdsManager>("AdsManager");
    registry.add<SplashPopup>("SplashPopup");
}

}  // namespace game

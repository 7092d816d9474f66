/*
 * Ties each component type to the name that content files use for it; changing a string here
 * breaks the match with content that still uses the old name.
 */
#include "game/services/ServicesModule.h"

#include "game/services/AdsManager.h"
#include "game/services/RewardedAdAdapter.h"
#include "game/services/ShowAds.h"
#include "game/services/ShowRewardedAd.h"
#include "game/services/SplashPopup.h"

namespace game {

void registerServicesComponents(eng::ComponentRegistry& registry) {
    registry.add<AdsManager>("AdsManager");
    registry.add<SplashPopup>("SplashPopup");
    registry.add<ShowAds>("ShowAds");
    registry.add<ShowRewardedAd>("ShowRewardedAd");
    registry.add<RewardedAdAdapter>("RewardedAdAdapter");
}

}  // namespace game

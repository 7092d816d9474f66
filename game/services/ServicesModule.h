#pragma once
#include "engine/core/Registry.h"

namespace game {

// Registers the service components content files can name: AdsManager, SplashPopup
// and the ad buttons (ShowAds, ShowRewardedAd, RewardedAdAdapter).
void registerServicesComponents(eng::ComponentRegistry& registry);

}  // namespace game

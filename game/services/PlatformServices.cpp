/*
 * Installs the analytics log and the remote configuration in the process-wide locator on
 * construction, puts the earlier ones back on destruction, and makes the AdsManager separately on
 * request.
 */
#include "game/services/PlatformServices.h"

#include "game/services/Services.h"

namespace game {

PlatformServices::PlatformServices(const ServicesConfig& config)
    : config_(config),
      analytics_(config.dataDir),
      remoteConfig_(RemoteConfigSource{config.dataDir, config.remoteOverrides, config.remoteDelaySeconds}) {
    previousAnalytics_ = Services::set(static_cast<AnalyticsService*>(&analytics_));
    previousRemote_ = Services::set(static_cast<RemoteConfigService*>(&remoteConfig_));
}

PlatformServices::~PlatformServices() {
    // Restores only while this object's own service is still installed, so that one set later by
    // other code is not overwritten.
    if (Services::installedAnalytics() == &analytics_) Services::set(previousAnalytics_);
    if (Services::installedRemoteConfig() == &remoteConfig_) Services::set(previousRemote_);
}

AdsManager& PlatformServices::createAdsManager(eng::World& world) const {
    // A running AdsManager is returned as it is: config_ does not change its availability or seed.
    if (AdsManager* running = AdsManager::Running()) return *running;
    eng::GameObject& object = world.createObject("AdsManager");
    // Fields first, then awake: the object wakes when it is activated.
    object.setActive(false);
    AdsManager& ads = object.addComponent<AdsManager>();
    ads.Availability = config_.ads;
    ads.Seed = static_cast<int>(config_.seed);
    object.setActive(true);
    return ads;
}

}  // namespace game

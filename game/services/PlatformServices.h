#pragma once
// Start-up wiring of the platform services: the analytics log and the remote
// configuration are made from the run's options and installed in Services for
// the life of this object; the AdsManager is made in the world as a persistent
// object.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/services/AdInventory.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/LocalRemoteConfig.h"

namespace game {

struct ServicesConfig {
    std::filesystem::path dataDir;             // analytics.jsonl and remote-config.json; empty: neither
    std::vector<std::string> remoteOverrides;  // KEY=VALUE
    double remoteDelaySeconds = 1.0;           // = 1 s until the remote values arrive
    AdAvailability ads = AdAvailability::Always;
    std::uint64_t seed = 1;                    // the flaky advert pattern
};

class PlatformServices {
public:
    explicit PlatformServices(const ServicesConfig& config);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    AnalyticsLog& analytics() { return analytics_; }
    LocalRemoteConfig& remoteConfig() { return remoteConfig_; }

    // Makes the "AdsManager" object in `world` with the configured availability;
    // it outlives scene loads. Returns the running one if there is one already.
    AdsManager& createAdsManager(eng::World& world) const;

private:
    ServicesConfig config_;
    AnalyticsLog analytics_;
    LocalRemoteConfig remoteConfig_;
    AnalyticsService* previousAnalytics_ = nullptr;
    RemoteConfigService* previousRemote_ = nullptr;
};

}  // namespace game

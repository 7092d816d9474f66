#pragma once
// Process-wide locator of the platform services. The game installs the real
// ones at start-up (PlatformServices, AdsManager); tests install recording
// fakes with ScopedService. With nothing installed, a quiet stand-in answers:
// no adverts ready and no reward, analytics dropped, no remote values.
#include <functional>
#include <string>

#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/RemoteConfigService.h"

namespace game {

// Asks the consent service (start-up consent gathering). The completion gets the
// consent status (undetermined 0, not required 1, required 2, obtained 3) and a message.
using ConsentCompletion = std::function<void(int status, const std::string& message)>;
using ConsentGatherer = std::function<void(bool debugConsent, bool targetUnderAge, ConsentCompletion onComplete)>;

class Services {
public:
    static AdService& ads();
    static AnalyticsService& analytics();
    static RemoteConfigService& remoteConfig();
    static const ConsentGatherer& consentGatherer();  // empty when no consent service is wired

    // Non-owning; null takes the service out. Each returns the one it replaces.
    static AdService* set(AdService* service);
    static AnalyticsService* set(AnalyticsService* service);
    static RemoteConfigService* set(RemoteConfigService* service);
    static ConsentGatherer setConsentGatherer(ConsentGatherer gatherer);

    static AdService* installedAds();
    static AnalyticsService* installedAnalytics();
    static RemoteConfigService* installedRemoteConfig();

    // Takes every service out (a fresh process state for tests).
    static void reset();
};

// Installs a service for the lifetime of the guard and puts the previous one back.
template <class Service>
class ScopedService {
public:
    explicit ScopedService(Service& service) : previous_(Services::set(&service)) {}
    ~ScopedService() { Services::set(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

}  // namespace game

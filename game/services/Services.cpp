#include "game/services/Services.h"

#include "game/services/DeviceBridge.h"
#include "game/services/PrivacyPolicy.h"

namespace game {

namespace {

// No adverts are ever ready, so callers take their no-ad path and no reward is granted.
class NoAds final : public AdService {
public:
    void ShowRewarded(std::function<void()>, const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool HasRewarded() const override { return false; }
    bool HasInterstitial() const override { return false; }
    // Memory size and the policy page get real answers even here, as neither depends on an ad
    // being available.
    float Ram() const override { return DeviceBridge::memoryGigabytes(); }
    void VisitWebsite() override { DeviceBridge::openUrl(PrivacyPolicy()); }
    std::string PrivacyPolicy() const override { return kDefaultPrivacyPolicyUrl; }
};

class NoAnalytics final : public AnalyticsService {
public:
    void ReportCustomEvent(AnalyticsType, const std::vector<std::string>&) override {}
    void ReportProgressionEvent(ProgressionStatus, const std::string&) override {}
};

class NoRemoteConfig final : public RemoteConfigService {
public:
    std::optional<std::string> GetValue(const std::string&, const std::optional<std::string>& fallback) const override {
        // Hands back the caller's own default, which is null when the caller passed std::nullopt.
        return fallback;
    }
    bool IsReady() const override { return false; }
};

struct Installed {
    AdService* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    RemoteConfigService* remoteConfig = nullptr;
    ConsentGatherer consent;
};

Installed& installed() {
    // Built on first use, so a service can be installed even during static initialisation of
    // another source file.
    static Installed services;
    return services;
}

template <class T>
T* swap(T*& slot, T* service) {
    T* previous = slot;
    slot = service;
    return previous;
}

}  // namespace

AdService& Services::ads() {
    // The slot is read on every call. A reference kept across a later set still points to the
    // earlier service.
    static NoAds none;
    return installed().ads ? *installed().ads : none;
}

AnalyticsService& Services::analytics() {
    static NoAnalytics none;
    return installed().analytics ? *installed().analytics : none;
}

RemoteConfigService& Services::remoteConfig() {
    static NoRemoteConfig none;
    return installed().remoteConfig ? *installed().remoteConfig : none;
}

const ConsentGatherer& Services::consentGatherer() { return installed().consent; }

AdService* Services::set(AdService* service) { return swap(installed().ads, service); }
AnalyticsService* Services::set(AnalyticsService* service) { return swap(installed().analytics, service); }
RemoteConfigService* Services::set(RemoteConfigService* service) { return swap(installed().remoteConfig, service); }

ConsentGatherer Services::setConsentGatherer(ConsentGatherer gatherer) {
    ConsentGatherer previous = std::move(installed().consent);
    // A moved-from std::function has an unspecified value, so the slot is given its new content at
    // once.
    installed().consent = std::move(gatherer);
    return previous;
}

AdService* Services::installedAds() { return installed().ads; }
AnalyticsService* Services::installedAnalytics() { return installed().analytics; }
RemoteConfigService* Services::installedRemoteConfig() { return installed().remoteConfig; }

// The three service pointers are dropped without deleting anything, since the slots own nothing;
// the consent function is held by value and is replaced by an empty one.
void Services::reset() { installed() = Installed{}; }

}  // namespace game

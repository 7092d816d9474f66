#pragma once
// The advertising service of the process. One AdsManager lives on an object that
// outlives scene loads; a later duplicate removes its object. Callers reach the
// service through AdsManager::Instance(), which is this component in the game and
// whatever a test installed in its place (Services).
//
// Adverts are shown as an in-game overlay with a countdown (AdOverlay) on unscaled
// time; whether one is ready follows the availability mode (AdInventory). The
// reward of a rewarded video runs in this component's update, once, and only when
// the video was watched to its end.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/services/AdInventory.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdService.h"
#include "game/services/PrivacyPolicy.h"

namespace game {

class AdView;

// One advert that was shown, for the run report and tests.
struct AdRecord {
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    AdOutcome outcome = AdOutcome::Showing;
};

class AdsManager : public eng::ComponentOf<AdsManager>, public AdService {
public:
    // --- Designer-set ---
    AdAvailability Availability = AdAvailability::Always;
    int Seed = 1;                    // flaky pattern; interstitials and videos draw apart
    float FillRate = 0.5f;           // = 0.5, flaky: chance that one load succeeds
    float LoadSeconds = 1.0f;        // = 1 s, flaky: time one load takes
    float RetrySeconds = 5.0f;       // = 5 s, flaky: wait after a failed load
    float InterstitialSeconds = 3.0f;  // = 3 s countdown of an interstitial
    float RewardedSeconds = 5.0f;      // = 5 s countdown a rewarded video must run
    // = true: the advert closes itself when its countdown ends (a rewarded one then
    // earns its reward). Headless runs rely on it; a player closes it otherwise.
    bool AutoClose = true;
    bool ShowOverlay = true;           // = true: draw adverts with the AdView (AdOverlayView); false: model only
    std::string PrivacyPolicyLink = kDefaultPrivacyPolicyUrl;  // content key "PrivacyPolicy"
    bool TestAds = false;              // passed to consent gathering as its debug flag
    bool FamilyMode = false;           // passed to consent gathering as under-age tagging
    float ConsentRetrySeconds = 10.0f; // = 10 s, unscaled, before asking again after a failure
    int ConsentRetries = 2;            // = 2 further attempts

    ~AdsManager() override;

    // The ad service callers use: the installed one (this component once awake), or
    // the quiet stand-in of Services when there is none.
    static AdService& Instance();
    // The AdsManager component of the process; null when none is awake.
    static AdsManager* Running();

    // --- AdService ---
    void ShowRewarded(std::function<void()> onRewarded, const std::string& placement) override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool HasRewarded() const override;
    bool HasInterstitial() const override;
    float Ram() const override;
    void VisitWebsite() override;
    std::string PrivacyPolicy() const override { return PrivacyPolicyLink; }

    // --- The overlay's buttons and state ---
    const AdOverlay* CurrentAd() const { return state_.overlay ? &*state_.overlay : nullptr; }
    bool CloseAd();  // false while a rewarded countdown runs
    void SkipAd();   // ends the advert now; before its end it earns nothing
    bool BannerVisible() const { return state_.bannerVisible; }
    // The on-screen overlay, built when the first advert opens; null before.
    AdView* Overlay() const { return state_.view.get(); }
    const std::vector<AdRecord>& History() const { return state_.history; }

    // Rebuilds the availability after the fields above changed.
    void Reconfigure();

    // --- Consent ---
    // Asks the wired consent service (Services::consentGatherer) with TestAds and
    // FamilyMode; asks again ConsentRetrySeconds later while the answer is undetermined.
    void StartConsent();
    int ConsentStatus() const { return state_.consentStatus; }
    const std::string& ConsentMessage() const { return state_.consentMessage; }

    void reflect(eng::Reflector& r) override;
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    AdInventory& inventory(AdKind kind) const;
    void open(AdKind kind, const std::string& placement, std::function<void()> onRewarded);
    void finishAd();
    void askConsent();
    void consentAnswered(int status, const std::string& message);
    void leave();

    // Running state; a copy (a cloned template) starts without any.
    struct Runtime {
        std::optional<AdInventory> interstitials, rewarded;  // built on first use
        std::optional<AdOverlay> overlay;
        std::function<void()> pendingReward;
        std::vector<AdRecord> history;
        bool bannerVisible = false;
        eng::Ref<AdView> view;
        int consentStatus = 0;  // undetermined until the consent service answers
        std::string consentMessage;
        int consentRetriesLeft = 0;
        double consentRetryIn = -1;  // seconds until the next attempt; < 0: none planned

        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = delete;
    };
    mutable Runtime state_;  // mutable: const queries build the inventories on first use
};

}  // namespace game

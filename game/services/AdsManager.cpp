/*
 * Runs adverts one at a time. A request goes through open, which takes a ready advert from that
 * kind's inventory and puts up an overlay; update counts it down, and closing or skipping it ends
 * in finishAd, which records it and pays an earned reward. The inventories are built on first use
 * from the designer-set fields and move on in update even behind an advert. Consent runs beside
 * this, with update timing its retries.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "game/services/AdView.h"
#include "game/services/DeviceBridge.h"
#include "game/services/MonetizationLogger.h"
#include "game/services/Services.h"

namespace game {

namespace {
AdsManager* running = nullptr;
}  // namespace

// The world frees its objects without onDestroy when it goes away.
AdsManager::~AdsManager() { leave(); }

AdService& AdsManager::Instance() { return Services::ads(); }
AdsManager* AdsManager::Running() { return running; }

void AdsManager::reflect(eng::Reflector& r) {
    r.field("Availability", Availability);
    r.field("Seed", Seed);
    r.field("FillRate", FillRate, {0, 1});
    r.field("LoadSeconds", LoadSeconds, {0, 60});
    r.field("RetrySeconds", RetrySeconds, {0, 600});
    r.field("InterstitialSeconds", InterstitialSeconds, {0, 60});
    r.field("RewardedSeconds", RewardedSeconds, {0, 60});
    r.field("AutoClose", AutoClose);
    r.field("ShowOverlay", ShowOverlay);
    r.field("PrivacyPolicy", PrivacyPolicyLink);
    r.field("TestAds", TestAds);
    r.field("FamilyMode", FamilyMode);
    r.field("ConsentRetrySeconds", ConsentRetrySeconds, {0, 3600});
    r.field("ConsentRetries", ConsentRetries, {0, 100});
}

void AdsManager::awake() {
    // A duplicate leaves before it claims anything, so the first manager stays both running and
    // installed.
    if (running && running != this) {
        eng::destroy(gameObject());
        return;
    }
    running = this;
    world().dontDestroyOnLoad(gameObject());
    // A fake installed by a test keeps its place.
    if (!Services::installedAds()) Services::set(static_cast<AdService*>(this));
}

void AdsManager::onDestroy() {
    // The view's object is kept across scene loads, so it has to be removed by hand here.
    if (state_.view) eng::destroy(state_.view->gameObject());
    leave();
}

// Runs from onDestroy and again from the destructor; the identity checks make the repeat do
// nothing and keep a duplicate from clearing the first manager's entries.
void AdsManager::leave() {
    if (running == this) running = nullptr;
    if (Services::installedAds() == this) Services::set(static_cast<AdService*>(nullptr));
}

// Dropped inventories are rebuilt from the current fields at their next use; loads under way are
// lost and the seeded draws start over.
void AdsManager::Reconfigure() {
    state_.interstitials.reset();
    state_.rewarded.reset();
}

AdInventory& AdsManager::inventory(AdKind kind) const {
    auto& slot = kind == AdKind::Rewarded ? state_.rewarded : state_.interstitials;
    if (!slot) {
        const AdInventorySettings settings{Availability, FillRate, LoadSeconds, RetrySeconds};
        // Doubling leaves the low bit to tell the kinds apart: Seed 1 gives 2 for interstitials
        // and 3 for rewarded videos. Going through 32 unsigned bits keeps a negative Seed from
        // sign-extending, so -1 gives 8589934590 and 8589934591.
        const auto seed = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Seed)) * 2 +
                          (kind == AdKind::Rewarded ? 1 : 0);
        slot.emplace(settings, seed);
    }
    return *slot;
}

bool AdsManager::HasRewarded() const { return !state_.overlay && inventory(AdKind::Rewarded).ready(); }
bool AdsManager::HasInterstitial() const { return !state_.overlay && inventory(AdKind::Interstitial).ready(); }

void AdsManager::ShowRewarded(std::function<void()> onRewarded, const std::string& placement) {
    open(AdKind::Rewarded, placement, std::move(onRewarded));
}

void AdsManager::ShowInterstitial(const std::string& placement) { open(AdKind::Interstitial, placement, {}); }

void AdsManager::open(AdKind kind, const std::string& placement, std::function<void()> onRewarded) {
    const std::string what = std::string(adKindName(kind)) + " '" + placement + "'";
    // Checked before take(), which would use up a ready advert that then could not be shown.
    if (state_.overlay) {
        MonetizationLogger::Log(what + " not shown: another advert is showing");
        return;
    }
    if (!inventory(kind).take()) {
        MonetizationLogger::Log(what + " not shown: none is ready");
        return;
    }
    state_.overlay.emplace(kind, placement, kind == AdKind::Rewarded ? RewardedSeconds : InterstitialSeconds);
    state_.pendingReward = std::move(onRewarded);
    MonetizationLogger::Log(what + " shown");
    // Built once and reused for later adverts; with ShowOverlay off and no view yet, the advert
    // still runs, undrawn.
    if (ShowOverlay && !state_.view) state_.view = &AdView::create(*this);
    if (state_.view) state_.view->refresh();
}

bool AdsManager::CloseAd() {
    if (!state_.overlay || !state_.overlay->close()) return false;
    finishAd();
    return true;
}

void AdsManager::SkipAd() {
    if (!state_.overlay) return;
    state_.overlay->skip();
    finishAd();
}

// Needs an overlay that has already finished; CloseAd and SkipAd see to that.
void AdsManager::finishAd() {
    // Take everything off first: the reward may ask for the next advert.
    const AdOverlay ended = *state_.overlay;
    state_.overlay.reset();
    auto reward = std::move(state_.pendingReward);
    state_.pendingReward = nullptr;
    state_.history.push_back({ended.kind(), ended.placement(), ended.outcome()});
    MonetizationLogger::Log(std::string(adKindName(ended.kind())) + " '" + ended.placement() + "' " +
                            adOutcomeName(ended.outcome()));
    if (ended.rewardEarned() && reward) reward();
}

void AdsManager::ShowBanner() {
    if (Availability == AdAvailability::Never) return;
    state_.bannerVisible = true;
}

void AdsManager::HideBanner() { state_.bannerVisible = false; }

float AdsManager::Ram() const { return DeviceBridge::memoryGigabytes(); }

void AdsManager::VisitWebsite() { DeviceBridge::openUrl(PrivacyPolicyLink); }

void AdsManager::update() {
    const float dt = time().unscaledDeltaTime;
    inventory(AdKind::Interstitial).advance(dt);
    inventory(AdKind::Rewarded).advance(dt);
    if (state_.overlay) {
        state_.overlay->advance(dt);
        // CloseAd clears the overlay and may run a reward that opens another advert, so the
        // overlay is not touched after it.
        if (AutoClose && state_.overlay->countdownOver()) CloseAd();
    }
    if (state_.consentRetryIn >= 0) {
        state_.consentRetryIn -= dt;
        if (state_.consentRetryIn <= eng::kTimeEpsilon) {
            // Cleared before asking: if the answer comes back within the call, consentAnswered may
            // plan a new retry, which a later reset would wipe out.
            state_.consentRetryIn = -1;
            askConsent();
        }
    }
}

// --- Consent ---

void AdsManager::StartConsent() {
    state_.consentRetriesLeft = ConsentRetries;
    state_.consentRetryIn = -1;
    askConsent();
}

void AdsManager::askConsent() {
    const ConsentGatherer& gather = Services::consentGatherer();
    if (!gather) {
        MonetizationLogger::Log("no consent service is wired; consent was not asked");
        return;
    }
    // The answer may come after this component is gone.
    eng::Ref<AdsManager> self(this);
    gather(TestAds, FamilyMode, [self](int status, const std::string& message) {
        if (AdsManager* ads = self.get()) ads->consentAnswered(status, message);
    });
}

void AdsManager::consentAnswered(int status, const std::string& message) {
    state_.consentStatus = status;
    state_.consentMessage = message;
    MonetizationLogger::Log("consent status " + std::to_string(status) + ": " + message);
    // Only status 0 is asked again; with ConsentRetries at 2, one StartConsent makes at most three
    // requests.
    if (status == 0 && state_.consentRetriesLeft > 0) {
        --state_.consentRetriesLeft;
        state_.consentRetryIn = ConsentRetrySeconds;
    }
}

}  // namespace game

// The machines that act on the whole stack at once, and the preset cake sets.
// Each reward runs as a timed sequence on the stack: one frame after the touch,
// or 0.2 s after a rewarded video was watched to its end. It then covers every
// cake on the stack at that moment, rearmost first, and the main cake last; the
// per-cake operations keep their own preconditions.
#include "engine/core/Log.h"
#include "game/cakes/CupReference.h"
#include "game/services/AdLoading.h"
#include "game/services/AdsManager.h"

namespace game {

void CupReference::forEveryCake(const std::function<void(CupProperties&)>& step) {
    // The count is read again for every cake: no step changes the stack, and one
    // that did would still not walk past its end.
    for (std::size_t i = 0; i < AllObjsToFollow.size(); ++i)
        if (CupProperties* cake = AllObjsToFollow[i].get()) step(*cake);
    if (CupProperties* main = mainCakeProperty.get()) step(*main);
}

void CupReference::grantReward(bool isRewarded, const char* placement,
                               std::function<eng::Routine(float wait)> sequence) {
    if (!isRewarded) {
        startRoutine(sequence(0));
        return;
    }
    // The video's reward may arrive after the scene has gone: hold the stack by a
    // handle and grant nothing when it is gone or hidden.
    eng::Ref<CupReference> self(this);
    auto reward = [self, sequence = std::move(sequence)] {
        CupReference* stack = self.get();
        if (!stack || !stack->gameObject().activeInHierarchy()) return;
        stack->startRoutine(sequence(kRewardWaitSeconds));
    };
    if (AdLoading* panel = AdLoading::Instance.get()) {
        panel->ShowRewarded(std::move(reward), placement);
        return;
    }
    // A scene without the loading overlay still offers the video, straight from the
    // ad service; as through the overlay, nothing happens when none is ready.
    AdService& ads = AdsManager::Instance();
    if (ads.HasRewarded()) ads.ShowRewarded(std::move(reward), placement);
}

// --- The six rewards ---

void CupReference::Chef(CupProperties* CakeObj, int amount, bool isRewarded) {
    eng::Ref<CupProperties> touched(CakeObj);
    grantReward(isRewarded, kChefPlacement,
                [this, touched, amount](float wait) { return ChefReward(touched, amount, wait); });
}

void CupReference::Rainbow(CupProperties* CakeObj, ObjectType objType, int amount, bool isRewarded) {
    eng::Ref<CupProperties> touched(CakeObj);
    grantReward(isRewarded, kRainbowPlacement, [this, touched, objType, amount](float wait) {
        return RainbowReward(touched, objType, amount, wait);
    });
}

void CupReference::RainbowTopping(CupProperties* CakeObj, int amount, bool isRewarded) {
    eng::Ref<CupProperties> touched(CakeObj);
    grantReward(isRewarded, kRainbowToppingPlacement,
                [this, touched, amount](float wait) { return RainbowToppingReward(touched, amount, wait); });
}

void CupReference::Unicorn(CupProperties* CakeObj, int amount, bool isRewarded, std::function<void()> /*Callback*/) {
    eng::Ref<CupProperties> touched(CakeObj);
    grantReward(isRewarded, kUnicornPlacement,
                [this, touched, amount](float wait) { return UnicornToping(touched, amount, wait); });
}

void CupReference::Wings(CupProperties* CakeObj, int amount, bool isRewarded, std::function<void()> /*Callback*/) {
    eng::Ref<CupProperties> touched(CakeObj);
    grantReward(isRewarded, kWingsPlacement,
                [this, touched, amount](float wait) { return WingsToping(touched, amount, wait); });
}

void CupReference::Pumpkin(CupProperties* CakeObj, int amount, bool isRewarded, std::function<void()> /*Callback*/) {
    eng::Ref<CupProperties> touched(CakeObj);
    grantReward(isRewarded, kPumpkinPlacement,
                [this, touched, amount](float wait) { return PumpkinToping(touched, amount, wait); });
}

// --- Their sequences (the touched cake is carried along, not used) ---

eng::Routine CupReference::ChefReward(eng::Ref<CupProperties> /*CakeObj*/, int amount, float wait) {
    co_await eng::seconds(wait);
    forEveryCake([amount](CupProperties& cake) { cake.Chef(amount); });
}

eng::Routine CupReference::RainbowReward(eng::Ref<CupProperties> /*CakeObj*/, ObjectType objType, int amount,
                                         float wait) {
    co_await eng::seconds(wait);
    forEveryCake([objType, amount](CupProperties& cake) {
        cake.RainbowColor(objType, amount);
        cake.Chef(amount);
    });
}

eng::Routine CupReference::RainbowToppingReward(eng::Ref<CupProperties> /*CakeObj*/, int amount, float wait) {
    return topEveryCake(wait, amount, &CupProperties::RainbowTopping);
}

eng::Routine CupReference::UnicornToping(eng::Ref<CupProperties> /*CakeObj*/, int amount, float wait) {
    return topEveryCake(wait, amount, &CupProperties::Unicorn);
}

eng::Routine CupReference::WingsToping(eng::Ref<CupProperties> /*CakeObj*/, int amount, float wait) {
    return topEveryCake(wait, amount, &CupProperties::Wings);
}

eng::Routine CupReference::PumpkinToping(eng::Ref<CupProperties> /*CakeObj*/, int amount, float wait) {
    return topEveryCake(wait, amount, &CupProperties::Pumpkin);
}

// The themed toppers: after the wait every cake gets the topper, then the chef's repair.
eng::Routine CupReference::topEveryCake(float wait, int amount, void (CupProperties::*topper)(int)) {
    co_await eng::seconds(wait);
    forEveryCake([amount, topper](CupProperties& cake) {
        (cake.*topper)(amount);
        cake.Chef(amount);
    });
}

// --- Preset sets ---

void CupReference::SelectCakeSetOne() {
    forEveryCake([](CupProperties& cake) { cake.CakeSetOne(); });
}

void CupReference::SelectCakeSetTwo() {
    forEveryCake([](CupProperties& cake) { cake.CakeSetTwo(); });
}

}  // namespace game

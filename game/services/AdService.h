#pragma once
// What the game asks of the advertising service. Callers reach it through
// AdsManager::Instance(); tests put a recording fake in its place (Services).
#include <functional>
#include <string>

namespace game {

class AdService {
public:
    virtual ~AdService() = default;

    // Shows a rewarded video. `onRewarded` runs once, on the main thread, only when
    // the player has watched it to the end; a video not shown or closed early never
    // calls it. It runs later, possibly after a scene load: capture eng::Ref handles,
    // not raw pointers to scene objects.
    virtual void ShowRewarded(std::function<void()> onRewarded, const std::string& placement) = 0;
    // Shows an interstitial when one is ready; returns at once.
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool HasRewarded() const = 0;
    virtual bool HasInterstitial() const = 0;
    // The device's total memory in gigabytes (callers compare it with 2.5 and 6).
    virtual float Ram() const = 0;
    // Opens the privacy-policy page outside the game.
    virtual void VisitWebsite() = 0;
    // The privacy-policy link.
    virtual std::string PrivacyPolicy() const = 0;
};

}  // namespace game

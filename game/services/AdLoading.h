#pragma once
// The loading overlay that comes before an advert, as the game asks for it, so
// that none appears abruptly during play. Services own the request; the overlay
// that draws it (AdLoadingPanel) is presentation and registers itself as the
// current one when it wakes.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class AdLoading : public eng::Component {
public:
    // The current overlay; empty before one wakes and once it is gone.
    static inline eng::Ref<AdLoading> Instance;

    // Nothing at all when no interstitial is ready (OnLoadingComplete is not called
    // either); otherwise the overlay, then the interstitial, then OnLoadingComplete.
    virtual void ShowInterstitial(const std::string& Placement, std::function<void()> OnLoadingComplete = nullptr) = 0;
    // Nothing when no rewarded video is ready; otherwise the runner stops, the overlay
    // runs, the video is asked for with Reward and the runner is released.
    virtual void ShowRewarded(std::function<void()> Reward, const std::string& Placement) = 0;
    // Runs the overlay and calls CallBack once, when its bar first passes 0.8.
    virtual void AdPanel(std::function<void()> CallBack) = 0;
};

}  // namespace game

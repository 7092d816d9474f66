#pragma once
// The short loading overlay shown before an advert (the AdLoading of services), so
// that none appears abruptly during play: the overlay fades in, its bar fills over 1 s and the advert is asked
// for once the bar passes 80%. For a rewarded video the runner stands still while
// the overlay runs. One panel per scene; the newest one wins.
#include <functional>
#include <string>

#include "game/services/AdLoading.h"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

namespace game {

class AdLoadingPanel : public eng::ComponentOf<AdLoadingPanel, AdLoading> {
public:
    // AdLoading::Instance is the current panel; the newest one wins.

    // Nothing at all when no interstitial is ready (OnLoadingComplete is not called
    // either); otherwise the overlay, then the interstitial, then OnLoadingComplete.
    void ShowInterstitial(const std::string& Placement, std::function<void()> OnLoadingComplete = nullptr) override;
    // Nothing when no rewarded video is ready; otherwise the runner stops, the overlay
    // runs, the video is asked for with Reward and the runner is released.
    void ShowRewarded(std::function<void()> Reward, const std::string& Placement) override;
    // Runs the overlay and calls CallBack once, when the bar first passes 0.8.
    void AdPanel(std::function<void()> CallBack) override;

    static constexpr float kFadeSeconds = 0.25f;  // overlay fade-in, linear
    static constexpr float kBarSeconds = 1.0f;    // bar fill, linear
    static constexpr float kAskAt = 0.8f;         // bar fill past which the advert is asked for

    void reflect(eng::Reflector& r) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    eng::Ref<eng::CanvasGroup> Panel;  // the overlay; its alpha is faded
    eng::Ref<eng::Image> LoadingBar;   // its fill is animated
    int runnerHolds_ = 0;              // rewarded requests holding the runner, not yet sent
};

}  // namespace game

/*
 * Runs the loading overlay that precedes an advert and asks for the advert late in the bar's run.
 * Both Show methods return at once when the ads service has nothing ready; otherwise they wrap the
 * request in a callback for AdPanel. AdPanel fades the group in, fills the bar and runs the
 * callback from inside the bar tween's setter. A rewarded request also sets TempStop on the
 * player, and runnerHolds_ remembers that, so the callback or onDestroy can lift it.
 */
#include "game/presentation/AdLoadingPanel.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/runner/PlayerMovement.h"
#include "game/runner/RunHub.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {
// Looked up afresh at each use, because the hub or its player may be absent by the time a callback
// fires. Null means there is nobody to stop or release.
PlayerMovement* runner() {
    RunHub* manager = RunHub::Instance();
    return manager ? manager->Player.get() : nullptr;
}
}  // namespace

void AdLoadingPanel::awake() {
    // This must come before Instance is overwritten, since Instance is the only handle to the
    // older panel.
    if (AdLoading* older = Instance.get(); older && older != this) world().destroy(*older);
    Instance = this;
}

void AdLoadingPanel::start() {
    if (eng::CanvasGroup* panel = Panel.get()) panel->gameObject().setActive(false);
}

void AdLoadingPanel::ShowInterstitial(const std::string& Placement, std::function<void()> OnLoadingComplete) {
    if (!AdsManager::Instance().HasInterstitial()) return;
    AdPanel([Placement, OnLoadingComplete = std::move(OnLoadingComplete)] {
        AdsManager::Instance().ShowInterstitial(Placement);
        if (OnLoadingComplete) OnLoadingComplete();
    });
}

void AdLoadingPanel::ShowRewarded(std::function<void()> Reward, const std::string& Placement) {
    if (!AdsManager::Instance().HasRewarded()) return;
    if (PlayerMovement* player = runner()) player->TempStop = true;
    // Counted even when no player was found, so it follows requests rather than stopped runners.
    // The callback below takes it back.
    ++runnerHolds_;
    // The callback runs inside this panel's own tween, so the panel is still alive.
    AdPanel([this, Reward = std::move(Reward), Placement] {
        AdsManager::Instance().ShowRewarded(Reward, Placement);
        --runnerHolds_;
        if (PlayerMovement* player = runner()) player->TempStop = false;
    });
}

void AdLoadingPanel::onDestroy() {
    // A panel that goes before its bar passed 0.8 must not leave the runner frozen.
    if (runnerHolds_ == 0) return;
    runnerHolds_ = 0;
    if (PlayerMovement* player = runner()) player->TempStop = false;
}

// The two tweens run side by side: with a 0.25 s fade and a 1 s linear bar, the overlay is opaque
// for about 0.55 s before the callback is due.
void AdLoadingPanel::AdPanel(std::function<void()> CallBack) {
    eng::Ref<eng::CanvasGroup> panel = Panel;
    if (eng::CanvasGroup* group = panel.get()) {
        group->gameObject().setActive(true);
        group->setAlpha(0);
        eng::tween::to<float>(*group, [panel] { return panel ? panel->alpha() : 1.0f; },
                              [panel](const float& a) {
                                  if (panel) panel->setAlpha(a);
                              },
                              1.0f, kFadeSeconds)
            .setEase(eng::Ease::Linear);
    }
    // The bar's tween drives the request. It belongs to this panel, so a request
    // whose scene is gone before the bar passes 0.8 never reaches the ad service.
    auto fill = std::make_shared<float>(0.0f);
    // On the heap, and shared by the setter's copies, so that a copied closure still sees that the
    // request went out. The bar value is shared likewise between getter and setter.
    auto asked = std::make_shared<bool>(false);
    eng::Ref<eng::Image> bar = LoadingBar;
    auto setFill = [fill, bar, asked, CallBack = std::move(CallBack)](const float& value) {
        *fill = value;
        if (eng::Image* image = bar.get()) image->setFillAmount(value);
        // Strictly greater: a step landing on 0.8 does not ask, the next one above it does.
        // Setting the flag before the call keeps later steps, such as 0.9 and 1.0, from asking
        // again.
        if (!*asked && value > kAskAt) {
            *asked = true;
            if (CallBack) CallBack();
        }
    };
    if (eng::Image* image = bar.get()) image->setFillAmount(0);
    eng::tween::to<float>(*this, [fill] { return *fill; }, std::move(setFill), 1.0f, kBarSeconds)
        .setEase(eng::Ease::Linear)
        .onComplete([panel] {
            if (panel) panel->gameObject().setActive(false);
        });
}

void AdLoadingPanel::reflect(eng::Reflector& r) {
    r.field("Panel", Panel);
    r.field("LoadingBar", LoadingBar);
}

}  // namespace game

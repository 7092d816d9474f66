#include "game/services/SplashPopup.h"

#include <algorithm>

#include "game/flow/GameData.h"
#include "game/services/AdsManager.h"

namespace game {

void SplashPopup::reflect(eng::Reflector& r) {
    r.field("PolicyPanel", PolicyPanel);
    r.field("Splash", Splash);
    r.field("NextScene", NextScene);
    r.field("LoadingSeconds", LoadingSeconds, {0, 60});
}

void SplashPopup::AcceptPolicy() {
    GameData::SetPP(1);
    if (!accepted_) begin();
}

void SplashPopup::start() {
    if (GameData::PP() == 1) {
        begin();
    } else if (PolicyPanel) {
        PolicyPanel->setActive(true);
    }
}

void SplashPopup::update() {
    // The splash component's own accept button stores "PP" too.
    if (!accepted_) {
        if (GameData::PP() == 1) begin();
        return;
    }
    if (sceneRequested_) return;
    progress_ = LoadingSeconds > 0 ? std::min(progress_ + time().deltaTime / LoadingSeconds, 1.0f) : 1.0f;
    if (Splash) Splash->OnLoadingLevel(progress_);
    if (progress_ >= 1.0f) {
        sceneRequested_ = true;
        world().loadScene(NextScene);
    }
}

void SplashPopup::begin() {
    accepted_ = true;
    if (Splash) Splash->OnAccept();
    if (PolicyPanel) PolicyPanel->setActive(false);
    if (AdsManager* ads = AdsManager::Running()) ads->StartConsent();
    if (Splash) Splash->OnLoadingLevel(0);
}

}  // namespace game

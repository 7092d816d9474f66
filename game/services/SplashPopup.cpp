/*
 * Carries the splash scene from policy acceptance to the next scene. Acceptance can be noticed in
 * start, in update or through AcceptPolicy, and each leads to begin, which queues the preloads and
 * notes the time. From then on update moves the bar by the slower of elapsed time and real work.
 * At 1 it logs failed loads, imports the remote difficulty and requests the scene.
 */
#include "game/services/SplashPopup.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/Services.h"

namespace game {

void SplashPopup::reflect(eng::Reflector& r) {
    r.field("PolicyPanel", PolicyPanel);
    r.field("Splash", Splash);
    r.field("NextScene", NextScene);
    r.field("LoadingSeconds", LoadingSeconds, {0, 60});
    r.field("Preload", Preload);
    r.field("RemoteWaitSeconds", RemoteWaitSeconds, {0, 60});
}

void SplashPopup::AcceptPolicy() {
    GameData::SetPP(1);
    // A second press must not queue the preload files again, as loads_ would then count them
    // twice.
    if (!accepted_) begin();
}

void SplashPopup::start() {
    if (GameData::PP() == 1) {
        begin();
    } else if (PolicyPanel) {
        PolicyPanel->setActive(true);
    }
}

float SplashPopup::LoadedShare() const {
    if (!accepted_) return 0;
    float done = 0;
    for (const auto& load : loads_) done += load->progress();
    // Without a remote configuration service there is nothing to wait for.
    const bool remoteDone = !Services::installedRemoteConfig() || Services::remoteConfig().IsReady() ||
                            time().unscaledTime - acceptedAt_ >= RemoteWaitSeconds - eng::kTimeEpsilon;
    if (remoteDone) done += 1;
    // The remote wait counts as one more item. With two files at 1.0 and 0.5 and no remote values
    // yet, the share is 1.5 / 3 = 0.5.
    return done / static_cast<float>(loads_.size() + 1);
}

void SplashPopup::update() {
    // The splash component's own accept button stores "PP" too.
    if (!accepted_) {
        if (GameData::PP() == 1) begin();
        return;
    }
    if (sceneRequested_) return;
    // With LoadingSeconds at 3, a frame of 0.03 s adds 0.01. Zero or less skips the timed fill and
    // avoids the division.
    shown_ = LoadingSeconds > 0 ? std::min(shown_ + time().deltaTime / LoadingSeconds, 1.0f) : 1.0f;
    progress_ = std::min(shown_, LoadedShare());
    if (Splash) Splash->OnLoadingLevel(progress_);
    if (progress_ >= 1.0f) {
        // Later updates return early on this flag, so the scene is requested once.
        sceneRequested_ = true;
        for (const auto& load : loads_)
            if (load->error()) eng::log::error("splash: " + load->error()->text());
        RemoteConfig::CheckRemoteValues();
        world().loadScene(NextScene);
    }
}

void SplashPopup::begin() {
    accepted_ = true;
    acceptedAt_ = time().unscaledTime;
    if (Splash) Splash->OnAccept();
    if (PolicyPanel) PolicyPanel->setActive(false);
    if (AdsManager* ads = AdsManager::Running()) ads->StartConsent();
    auto& resources = eng::Resources::of(world());
    for (const std::string& path : Preload) loads_.push_back(resources.loadAsync(path));
    if (Splash) Splash->OnLoadingLevel(0);
}

}  // namespace game

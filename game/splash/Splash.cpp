/*
 * Shows loading progress on the splash scene and prepares materials before the game starts. A
 * popup can drive it through OnAccept and OnLoadingLevel, or StartDelay runs the same bar on a
 * timer and loads the next scene itself. Both ways call warmUp, which does nothing once the
 * library has materials.
 */
#include "game/splash/Splash.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/ui/Image.h"
#include "game/flow/ContentProblems.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/DeviceBridge.h"
#include "game/services/RemoteConfig.h"
#include "game/services/Services.h"

namespace game {

void Splash::reflect(eng::Reflector& r) {
    r.field("PP", PP);
    r.field("Loading", Loading);
    r.field("FillBar", FillBar);
    r.field("ShaderVar", ShaderVar);
    r.field("NextScene", NextScene);
}

void Splash::awake() {
    // Hidden in awake and not in start, because the popup's start may already call OnAccept, which
    // shows the overlay.
    if (Loading) Loading->setActive(false);
}

void Splash::start() { GameManager::SetOneLevelPlayed(false); }

void Splash::OnAccept() {
    if (Loading) Loading->setActive(true);
    warmUp();
}

void Splash::OnLoadingLevel(float value) {
    if (FillBar) FillBar->setFillAmount(value);
}

void Splash::Accept() {
    // Only stores the acceptance; SplashPopup sees the stored 1 in its update and begins loading.
    GameData::SetPP(1);
    GameManager::SetOneLevelPlayed(false);
}

void Splash::PrivacyPolicy() { DeviceBridge::openUrl(AdsManager::Instance().PrivacyPolicy()); }

void Splash::StartDelay() { startRoutine(delay()); }

void Splash::warmUp() {
    if (ShaderVar.empty()) return;
    eng::MaterialLibrary& library = eng::materialLibrary(world());
    // The library outlives scene loads: a second splash finds it made.
    if (!library.materialNames().empty()) return;
    const auto file = eng::Resources::of(world()).contentRoot() / ShaderVar;
    // Problems in the material file are kept in ContentProblems, and the splash carries on.
    for (const std::string& problem : library.loadFile(file)) ContentProblems::keep(problem);
}

eng::Routine Splash::delay() {
    (void)Services::remoteConfig().IsReady();  // asked, as a fetch would be started; the answer is not needed
    RemoteConfig::CheckRemoteValues();
    float t = 0.2f;
    OnLoadingLevel(t);
    warmUp();
    while (t < 1) {
        co_await eng::nextFrame();
        // A fifth of the bar per second: a 0.05 s frame adds 0.01, and the 0.8 left after the
        // starting 0.2 takes 4 s.
        t = std::min(t + time().deltaTime / 5, 1.0f);
        OnLoadingLevel(t);
    }
    world().loadScene(NextScene);
}

}  // namespace game

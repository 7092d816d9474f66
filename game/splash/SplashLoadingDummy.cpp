/*
 * Shows a loading panel on acceptance and passes the load progress to LoadingSlider, skipping
 * whichever of the two is not set.
 */
#include "game/splash/SplashLoadingDummy.h"

#include "engine/ui/Image.h"

namespace game {

void SplashLoadingDummy::OnAccept() {
    if (LoadingPanel) LoadingPanel->setActive(true);
}

void SplashLoadingDummy::OnLoadingLevel(float value) {
    if (LoadingSlider) LoadingSlider->setFillAmount(value);
}

void SplashLoadingDummy::reflect(eng::Reflector& r) {
    r.field("LoadingPanel", LoadingPanel);
    r.field("LoadingSlider", LoadingSlider);
}

}  // namespace game

#include "game/services/ShowAds.h"

#include "game/services/AdLoadingPanel.h"

namespace game {

void ShowAds::showAd() {
    if (AdLoadingPanel* panel = AdLoadingPanel::Instance.get()) panel->ShowInterstitial(Placement, nullptr);
}

void ShowAds::reflect(eng::Reflector& r) { r.field("Placement", Placement); }

}  // namespace game

/*
 * Hands Placement to the current AdLoading panel and does nothing when there is none.
 */
#include "game/services/ShowAds.h"

#include "game/services/AdLoading.h"

namespace game {

void ShowAds::showAd() {
    if (AdLoading* panel = AdLoading::Instance.get()) panel->ShowInterstitial(Placement, nullptr);
}

void ShowAds::reflect(eng::Reflector& r) { r.field("Placement", Placement); }

}  // namespace game

/*
 * Passes the button's call on to the AdsManager.
 */
#include "game/splash/PrivacyPolicyBtn.h"

#include "game/services/AdsManager.h"

namespace game {

void PrivacyPolicyBtn::VisitWebsite() { AdsManager::Instance().VisitWebsite(); }

}  // namespace game

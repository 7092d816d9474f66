#include "game/services/RewardedAdAdapter.h"

#include "game/services/AdsManager.h"

namespace game {

void RewardedAdAdapter::CallRewardedAd() {
    // The reward may come after this object is gone (a scene reload): hold a handle.
    eng::Ref<RewardedAdAdapter> self(this);
    AdsManager::Instance().ShowRewarded(
        [self] {
            if (self) self->OnRewardComplete.invoke();
        },
        PlacementName);
}

void RewardedAdAdapter::reflect(eng::Reflector& r) { r.field("PlacementName", PlacementName); }

}  // namespace game

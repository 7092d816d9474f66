#include "game/services/ShowRewardedAd.h"

#include "engine/ui/Button.h"
#include "game/services/AdsManager.h"

namespace game {

void ShowRewardedAd::start() {
    eng::Button* button = getComponent<eng::Button>();
    if (!button) return;
    eng::Ref<ShowRewardedAd> self(this);
    button->onClick.addListener([self] {
        if (self) self->ShowRewarded();
    });
}

void ShowRewardedAd::ShowRewarded() {
    // The reward may come after this button is gone (a scene reload): hold a handle.
    eng::Ref<ShowRewardedAd> self(this);
    AdsManager::Instance().ShowRewarded(
        [self] {
            if (self) self->OnRewarded.invoke();
        },
        placement());
}

void ShowRewardedAd::reflect(eng::Reflector& r) {
    r.field("customPanel", customPanel);
    r.field("PanelName", PanelName);
    r.field("Location", Location);
}

}  // namespace game

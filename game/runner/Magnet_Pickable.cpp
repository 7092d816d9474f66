/*
 * Offers a rewarded advert when the stack touches the pickup and grants the magnet from the
 * advert's callback. The callback may run much later than the contact, so it holds a reference it
 * can check rather than a bare pointer.
 */
#include "game/runner/Magnet_Pickable.h"

#include "engine/physics/Collider.h"
#include "game/runner/RunHub.h"
#include "game/runner/MagnetController.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/AdLoading.h"

namespace game {

void Magnet_Pickable::reflect(eng::Reflector& r) {
    r.field("MagnetObj", MagnetObj);
    r.field("col", col);
}

void Magnet_Pickable::awake() {
    if (!col) col = getComponent<eng::Collider>();
}

void Magnet_Pickable::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (AdLoading* panel = AdLoading::Instance.get()) {
        // The reward may come after this pickup is gone (a reload during the advert).
        panel->ShowRewarded(
            [self = eng::Ref<Magnet_Pickable>(this)] {
                if (Magnet_Pickable* live = self.get()) live->onReward();
            },
            kPlacement);
    }
    // Runs with or without an advert panel, so the cakes that follow through the volume raise no
    // second offer.
    if (eng::Collider* volume = col.get()) volume->setEnabled(false);
}

void Magnet_Pickable::onReward() {
    // Any link of this chain may be null; the magnet then stays as it is, but the model is still
    // hidden.
    if (RunHub* manager = RunHub::Instance())
        if (PlayerMovement* runner = manager->Player.get())
            if (MagnetController* magnet = runner->Magnet.get()) magnet->gameObject().setActive(true);
    if (eng::GameObject* model = MagnetObj.get()) model->setActive(false);
}

}  // namespace game

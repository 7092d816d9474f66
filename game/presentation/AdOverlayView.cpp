/*
 * Draws the current advert as a card and passes its two buttons on to the AdsManager. create makes
 * a persistent root with a canvas, build lays out the widgets once, and refresh copies the
 * advert's state into them each frame. The view keeps no advert state of its own: a click only
 * calls the manager, and the result shows at the next refresh.
 */
#include "game/presentation/AdOverlayView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdsManager.h"
#include "game/presentation/OverlayWidgets.h"

namespace game {

using overlay::backdrop;
using overlay::button;
using overlay::label;

// Defines the factory declared by the services' interface, so callers there need only know AdView.
AdView& AdView::create(AdsManager& ads) { return AdOverlayView::create(ads); }

AdOverlayView& AdOverlayView::create(AdsManager& ads) {
    eng::World& world = ads.world();
    eng::GameObject& root = world.createObject("AdOverlay");
    world.dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<eng::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& view = root.addComponent<AdOverlayView>();
    // Has to be set before build, which copies this reference into the click listeners, and before
    // refresh, which reads the advert through it.
    view.ads_ = &ads;
    view.build();
    view.refresh();
    return view;
}

void AdOverlayView::build() {
    eng::World& w = world();
    eng::GameObject& panel = backdrop(w, transform(), eng::Color(0.06f, 0.05f, 0.09f, 0.96f));
    panel_ = &panel;

    eng::Transform& p = panel.transform();
    title_ = &label(w, p, "Title", {0, 520}, {960, 120}, 72, true);
    placement_ = &label(w, p, "Placement", {0, 420}, {960, 80}, 36, false);
    countdown_ = &label(w, p, "Countdown", {0, 80}, {960, 320}, 160, true);
    close_ = &button(w, p, "Close", "Close", {0, -480}, {520, 140}, eng::Color(0.95f, 0.45f, 0.60f, 1));
    skip_ = &button(w, p, "Skip", "Skip (no reward)", {0, -660}, {520, 110}, eng::Color(0.35f, 0.33f, 0.40f, 1));

    // The listeners hold a reference to the manager rather than to the view, and look it up at
    // each click, so a click after the manager has gone does nothing.
    eng::Ref<AdsManager> ads = ads_;
    close_->onClick.addListener([ads] {
        if (AdsManager* a = ads.get()) a->CloseAd();
    });
    skip_->onClick.addListener([ads] {
        if (AdsManager* a = ads.get()) a->SkipAd();
    });
}

void AdOverlayView::lateUpdate() { refresh(); }

void AdOverlayView::refresh() {
    if (!panel_) return;
    const AdOverlay* ad = ads_ ? ads_->CurrentAd() : nullptr;
    // Only the panel is switched off. The component sits on the root, which stays active, so
    // lateUpdate goes on running and can bring the panel back when the next advert opens.
    panel_->setActive(ad != nullptr);
    if (!ad) return;

    const bool rewarded = ad->kind() == AdKind::Rewarded;
    title_->text = rewarded ? "Rewarded video" : "Advert";
    // A neutral card: the placement is the game's own bookkeeping, never shown.
    placement_->text = rewarded ? "Watch to the end for your reward" : "The game goes on in a moment";
    const std::string seconds = std::to_string(ad->secondsShown());
    // With 5 from secondsShown a rewarded video reads "Reward in 5" and a plain advert just "5".
    // Once the countdown is over they read "Reward earned" and nothing.
    if (rewarded) countdown_->text = ad->countdownOver() ? "Reward earned" : "Reward in " + seconds;
    else countdown_->text = ad->countdownOver() ? "" : seconds;
    // Asked of the advert separately from countdownOver, so the text and the button each follow
    // their own rule.
    close_->interactable = ad->canClose();
    // Skipping only makes sense while there is a reward left to lose.
    skip_->gameObject().setActive(rewarded && !ad->countdownOver());
}

}  // namespace game

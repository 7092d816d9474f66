#pragma once
// What the player sees of an advert: a full-screen canvas above every other UI
// (it also keeps presses from reaching the game below), the kind of advert, its
// placement, the countdown, a Close button that works once the advert may be
// closed and, for rewarded videos, a Skip button that gives up the reward.
// It mirrors the AdsManager's current advert every frame and hides itself when
// there is none. The AdsManager builds it the first time an advert opens.
#include "engine/core/World.h"
#include "game/services/AdView.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class AdsManager;

class AdOverlayView : public eng::ComponentOf<AdOverlayView, AdView> {
public:
    static constexpr int kSortingOrder = 1000;  // above the game's canvases

    // Makes the view's root object (kept across scene loads) for `ads`.
    static AdOverlayView& create(AdsManager& ads);

    void lateUpdate() override;
    // Brings the widgets in line with the current advert at once.
    void refresh() override;

    eng::GameObject* panel() const { return panel_.get(); }
    eng::Button* closeButton() const { return close_.get(); }
    eng::Button* skipButton() const { return skip_.get(); }
    eng::Text* countdownText() const { return countdown_.get(); }
    eng::Text* titleText() const { return title_.get(); }

private:
    void build();

    eng::Ref<AdsManager> ads_;
    eng::Ref<eng::GameObject> panel_;
    eng::Ref<eng::Text> title_;
    eng::Ref<eng::Text> placement_;
    eng::Ref<eng::Text> countdown_;
    eng::Ref<eng::Button> close_;
    eng::Ref<eng::Button> skip_;
};

}  // namespace game

/*
 * Puts the consent question on screen and reports the answer once. create makes a persistent root,
 * stores the Answer callback and has build lay out a backdrop, a card and two buttons. Both
 * buttons lead to choose, with true for consent and false for refusal, and answered_ lets only the
 * first click through. Nothing here removes the form, so that is left to whoever holds the view.
 */
#include "game/presentation/ConsentFormView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/OverlayWidgets.h"

namespace game {

namespace {

eng::Text& text(eng::World& world, eng::Transform& parent, const char* name, const char* words, eng::Vec2 at,
                eng::Vec2 size, int fontSize, bool bold, eng::Color colour) {
    eng::Text& t = overlay::label(world, parent, name, at, size, fontSize, bold, colour);
    t.text = words;
    return t;
}

eng::Button& answerButton(eng::World& world, eng::Transform& parent, const char* name, const char* caption,
                          eng::Vec2 at, eng::Color colour) {
    // Both answers share one size and sprite, so they differ only in caption, place and colour.
    return overlay::button(world, parent, name, caption, at, {640, 130}, colour, "rounded");
}

}  // namespace

ConsentView& ConsentView::create(eng::World& world, Answer answer) {
    return ConsentFormView::create(world, std::move(answer));
}

ConsentFormView& ConsentFormView::create(eng::World& world, Answer answer) {
    eng::GameObject& root = world.createObject("ConsentForm");
    world.dontDestroyOnLoad(root);
    root.addComponent<eng::RectTransform>();
    // At 1100 this sorts above the advert canvas, which uses 1000.
    root.addComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    auto& view = root.addComponent<ConsentFormView>();
    view.answer_ = std::move(answer);
    view.build();
    return view;
}

void ConsentFormView::build() {
    eng::World& w = world();
    // An alpha of 0.85 leaves the game faintly visible behind the card.
    eng::GameObject& panel = overlay::backdrop(w, transform(), eng::Color(0.08f, 0.05f, 0.1f, 0.85f));
    panel_ = &panel;

    eng::GameObject& card = w.createObject("Card", &panel.transform());
    overlay::placeAt(card, {0, 0}, {900, 1100});
    auto& cardImage = card.addComponent<eng::Image>();
    cardImage.sprite = "rounded";
    // Slicing stretches the middle of the sprite and not its corners, so the rounding keeps its
    // shape on a card this large.
    cardImage.type = eng::ImageType::Sliced;
    cardImage.color = eng::Color(1.0f, 0.97f, 0.9f, 1);
    const eng::Color cocoa(0.36f, 0.2f, 0.16f, 1);
    eng::Transform& c = card.transform();
    text(w, c, "Title", "Your privacy", {0, 420}, {800, 120}, 72, true, cocoa);
    text(w, c, "Body",
         "Sugarline and its advertising partners would like to use data from this device to show you "
         "adverts that suit you.",
         {0, 130}, {780, 400}, 40, false, cocoa);
    consent_ = &answerButton(w, c, "Consent", "Consent", {0, -230}, eng::Color(0.36f, 0.85f, 0.66f, 1));
    // The buttons are 170 units apart and 130 high, which leaves a gap of 40 between them. Keep a
    // gap when changing either, or a press near the edge could land on the wrong answer.
    decline_ = &answerButton(w, c, "DoNotConsent", "Do not consent", {0, -400}, eng::Color(0.35f, 0.33f, 0.4f, 1));
    // The listeners hold a reference instead of a bare this, so a click that arrives after the
    // form is destroyed finds null and is dropped.
    eng::Ref<ConsentFormView> self(this);
    consent_->onClick.addListener([self] {
        if (ConsentFormView* v = self.get()) v->choose(true);
    });
    decline_->onClick.addListener([self] {
        if (ConsentFormView* v = self.get()) v->choose(false);
    });
}

void ConsentFormView::choose(bool personalised) {
    // A second click in the same frame (the destroy waits for its end) counts once.
    if (answered_) return;
    // Set before the callback runs, so a click raised from within the callback is ignored as well.
    answered_ = true;
    // An empty callback is allowed: the click still counts as the answer, but nobody is told.
    if (answer_) answer_(personalised);
}

}  // namespace game

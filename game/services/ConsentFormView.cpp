/*
 * Builds the consent question out of engine UI objects and passes the player's choice to one
 * callback. create makes the root object, stores the callback and then calls build, which lays out
 * a dimmed panel, a card, two texts and two buttons. Both buttons lead to choose, which lets the
 * first answer through and drops the rest. The form does not remove itself; that falls to the
 * receiver of the answer, as LocalConsentService::answered does.
 */
#include "game/services/ConsentFormView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Adds the RectTransform itself, so it is for objects that have none yet. The panel does without
// it because it stretches by its anchors.
eng::RectTransform& placeAt(eng::GameObject& object, eng::Vec2 at, eng::Vec2 size) {
    auto& rect = object.addComponent<eng::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return rect;
}

eng::Text& text(eng::World& world, eng::Transform& parent, const char* name, const char* words, eng::Vec2 at,
                eng::Vec2 size, int fontSize, bool bold, eng::Color colour) {
    eng::GameObject& object = world.createObject(name, &parent);
    placeAt(object, at, size);
    auto& t = object.addComponent<eng::Text>();
    t.text = words;
    t.fontSize = fontSize;
    t.bold = bold;
    t.color = colour;
    return t;
}

// The image and the button sit on one object, and the caption is a child of the same 640 x 130
// size at offset zero, so it covers the whole button.
eng::Button& answerButton(eng::World& world, eng::Transform& parent, const char* name, const char* caption,
                          eng::Vec2 at, eng::Color colour) {
    eng::GameObject& object = world.createObject(name, &parent);
    placeAt(object, at, {640, 130});
    auto& image = object.addComponent<eng::Image>();
    image.sprite = "rounded";
    image.type = eng::ImageType::Sliced;
    image.color = colour;
    auto& pressable = object.addComponent<eng::Button>();
    text(world, object.transform(), "Caption", caption, {0, 0}, {640, 130}, 48, true, eng::Color::white());
    return pressable;
}

}  // namespace

ConsentFormView& ConsentFormView::create(eng::World& world, Answer answer) {
    eng::GameObject& root = world.createObject("ConsentForm");
    world.dontDestroyOnLoad(root);
    root.addComponent<eng::RectTransform>();
    root.addComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    auto& view = root.addComponent<ConsentFormView>();
    view.answer_ = std::move(answer);
    view.build();
    return view;
}

void ConsentFormView::build() {
    eng::World& w = world();
    eng::GameObject& panel = w.createObject("Panel", &transform());
    auto& rect = panel.addComponent<eng::RectTransform>();
    // Anchors on opposite corners with a zero size delta make the panel exactly as large as its
    // parent, whatever the screen's shape.
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    panel.addComponent<eng::Image>().color = eng::Color(0.08f, 0.05f, 0.1f, 0.85f);
    panel_ = &panel;

    eng::GameObject& card = w.createObject("Card", &panel.transform());
    placeAt(card, {0, 0}, {900, 1100});
    auto& cardImage = card.addComponent<eng::Image>();
    cardImage.sprite = "rounded";
    cardImage.type = eng::ImageType::Sliced;
    cardImage.color = eng::Color(1.0f, 0.97f, 0.9f, 1);
    const eng::Color cocoa(0.36f, 0.2f, 0.16f, 1);
    eng::Transform& c = card.transform();
    // Positions are offsets from the card's centre, whose edges lie 550 above and below. The title
    // at 420, 120 high, spans 360 to 480; the lower button at -400, 130 high, spans -465 to -335.
    text(w, c, "Title", "Your privacy", {0, 420}, {800, 120}, 72, true, cocoa);
    text(w, c, "Body",
         "Sugarline and its advertising partners would like to use data from this device to show you "
         "adverts that suit you. You can change your mind later in the settings.",
         {0, 130}, {780, 400}, 40, false, cocoa);
    consent_ = &answerButton(w, c, "Consent", "Consent", {0, -230}, eng::Color(0.36f, 0.85f, 0.66f, 1));
    decline_ = &answerButton(w, c, "DoNotConsent", "Do not consent", {0, -400}, eng::Color(0.35f, 0.33f, 0.4f, 1));
    // The listeners hold a Ref instead of a bare this, so a click that arrives after the view is
    // gone finds null and does nothing.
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
    // Set before the callback runs, so anything the callback sets off that leads back here is
    // already refused.
    answered_ = true;
    if (answer_) answer_(personalised);
}

}  // namespace game

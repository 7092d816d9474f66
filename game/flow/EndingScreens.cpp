// The customer ending in the game scene: the ramps and customers come from their
// content template; the canvas gets the reaction panel, the splat of a cake
// thrown at the screen, the cake set popup and the reward screens.
#include "engine/content/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingAnimPanel.h"
#include "game/flow/ContentProblems.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSceneParts.h"
#include "game/flow/SceneKit.h"
#include "game/meta/CakeSelectionPopUp.h"
#include "game/services/ShowRewardedAd.h"

namespace game {

namespace {

using eng::Color;
using kit::at;
using kit::stretch;

// Finds the ending through the GameManager at the moment of the call and gives null when there is
// no manager or its customerEnding is not set, so callers must test the result.
CustomerEndingRef* liveEnding() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->customerEnding.get() : nullptr;
}

// One reaction button: it plays its reaction and closes the panel, so the
// panel's countdown ends without the default reaction.
void reactionButton(eng::World& world, eng::Transform& row, const std::string& name, float x,
                    const std::string& caption, const std::string& icon, Color color,
                    void (CustomerEndingRef::*reaction)(), eng::GameObject& panel) {
    // The buttons of a row share this size and differ in x: at -310, 0 and 310 with a width of 280
    // they stand 30 apart and take 900 of the row's 960. The press action outlives this function,
    // so it holds the panel as a Ref and tests it before use.
    eng::Button& button = kit::button(world, name, row, at({0.5f, 0.5f}, {x, 0}, {280, 300}), "", color,
                                      [reaction, target = eng::Ref<eng::GameObject>(&panel)] {
                                          // The reaction is a member function pointer, called on
                                          // the ending that the manager links at the time of the
                                          // press. Without an ending nothing plays, but the panel
                                          // still closes.
                                          if (CustomerEndingRef* ending = liveEnding()) (ending->*reaction)();
                                          if (eng::GameObject* p = target.get()) p->setActive(false);
                                      });
    // The caption sits under the picture rather than across the middle.
    if (eng::Transform* caption0 = button.transform().find("Caption")) caption0->gameObject().setActive(false);
    // Anchors are fractions of the 300-high button: 0.62 puts the picture at 186 and 0.17 puts the
    // label at 51. With centred pivots the picture spans 111 to 261 and the label 16 to 86, so
    // they do not touch.
    kit::image(world, "Icon", button.transform(), at({0.5f, 0.62f}, {0, 0}, {150, 150}), icon, Color::white());
    kit::label(world, "Label", button.transform(), at({0.5f, 0.17f}, {0, 0}, {270, 70}), caption, 44,
               Color::white());
}

// Both reaction rows and the countdown sit on one card under panelObject, so switching that single
// object shows or hides them together. The component receives its links before the panel is hidden
// and returned.
EndingAnimPanel& reactionPanel(eng::World& world, eng::Transform& canvas) {
    eng::GameObject& panelObject = kit::rect(world, "EndingAnimPanel", canvas, stretch());
    auto& panel = panelObject.addComponent<EndingAnimPanel>();
    eng::Image& card = kit::image(world, "Card", panelObject.transform(), at({0.5f, 0}, {0, 330}, {980, 560}),
                                  "rounded", kit::kCream, true);
    kit::label(world, "Title", card.transform(), at({0.5f, 1}, {0, -70}, {900, 90}), "HOW DOES THE CUSTOMER REACT?",
               46, kit::kCocoa);

    // GoodPanel and BadPanel have the same place and size and would cover each other if both were
    // active, so each is switched off once its buttons are built.
    eng::GameObject& good = kit::rect(world, "GoodPanel", card.transform(), at({0.5f, 0.5f}, {0, 10}, {960, 300}));
    reactionButton(world, good.transform(), "DanceButton", -310, "DANCE", "star", kit::kMint,
                   &CustomerEndingRef::Dance, panelObject);
    reactionButton(world, good.transform(), "EatButton", 0, "EAT", "cake", kit::kPink, &CustomerEndingRef::Eat,
                   panelObject);
    reactionButton(world, good.transform(), "GiftButton", 310, "GIFT", "gift", kit::kSky,
                   &CustomerEndingRef::GiftBox, panelObject);
    good.setActive(false);

    eng::GameObject& bad = kit::rect(world, "BadPanel", card.transform(), at({0.5f, 0.5f}, {0, 10}, {960, 300}));
    const Color angry{0.92f, 0.3f, 0.25f};
    reactionButton(world, bad.transform(), "YellButton", -310, "YELL", "heart", angry, &CustomerEndingRef::Yell,
                   panelObject);
    reactionButton(world, bad.transform(), "ThrowButton", 0, "THROW", "cake", {0.85f, 0.45f, 0.2f},
                   &CustomerEndingRef::Throw, panelObject);
    // Object name, caption and reaction differ here: FaceButton reads SPLAT and plays CakeOnFace,
    // while the THROW button plays Throw.
    reactionButton(world, bad.transform(), "FaceButton", 310, "SPLAT", "hand", {0.6f, 0.35f, 0.75f},
                   &CustomerEndingRef::CakeOnFace, panelObject);
    bad.setActive(false);

    // The countdown: the bar's fill is the time left out of five seconds.
    kit::image(world, "TimerBack", card.transform(), at({0.5f, 0}, {-60, 70}, {700, 34}), "rounded",
               {0.85f, 0.8f, 0.75f});
    // Has the same anchor, offset and size as TimerBack, so the part of the bar that has emptied
    // uncovers the track behind it. Change both rectangles together.
    eng::Image& bar = kit::image(world, "Timer", card.transform(), at({0.5f, 0}, {-60, 70}, {700, 34}), "rounded",
                                 kit::kGold);
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    bar.gameObject().setActive(false);  // the countdown shows it
    panel.timerImg = &bar;
    panel.timerText = &kit::label(world, "TimerText", card.transform(), at({0.5f, 0}, {380, 70}, {220, 60}),
                                  "5.000 sec", 36, kit::kCocoa);
    panel.GoodPanel = &good;
    panel.BadPanel = &bad;
    panelObject.setActive(false);
    return panel;
}

// The cake thrown at the screen lands as a splat of its cream colour.
eng::Image& screenSplat(eng::World& world, eng::Transform& canvas, CustomerEndingRef* ending) {
    // A transparent full-screen parent groups the two circles, so one setActive on it shows or
    // hides the whole splat.
    eng::Image& splat = kit::image(world, "Splat", canvas, stretch(), "", Color::clear());
    eng::Image& bottom = kit::image(world, "SplatBottom", splat.transform(), at({0.5f, 0.55f}, {0, 0}, {900, 820}),
                                    "circle", Color::white());
    eng::Image& top = kit::image(world, "SplatTop", splat.transform(), at({0.5f, 0.55f}, {40, 60}, {560, 520}),
                                 "circle", Color::white());
    // The ending is null when its template failed to load or lacks the component. The splat is
    // built all the same, because the caller stores its address, but nothing is linked to it.
    if (ending) {
        ending->Splat = &splat.gameObject();
        ending->SplatBottom = &bottom;
        ending->SplatTop = &top;
    }
    splat.gameObject().setActive(false);
    return splat;
}

// One of the two ready-made sets: its picture, its name and the video that brings it.
void cakeSetCard(eng::World& world, eng::Transform& card, const std::string& name, float x, const std::string& title,
                 Color cream, Color topper, const std::string& topperSprite, const std::string& location,
                 void (CakeSelectionPopUp::*choose)(), CakeSelectionPopUp& popup) {
    // The two cards are 380 wide and are placed at x -220 and 220, which leaves a gap of 60
    // between them.
    eng::Image& frame = kit::image(world, name, card, at({0.5f, 0.5f}, {x, 20}, {380, 520}), "rounded",
                                   {1, 1, 1, 1}, true);
    // The picture: the cake, a cream band in the set's colour, its topper.
    kit::image(world, "Cake", frame.transform(), at({0.5f, 0.6f}, {0, -20}, {230, 230}), "cake", Color::white());
    // With centred pivots the 230-high cake at -20 reaches up to 95, and this 70-high band at 60
    // spans 25 to 95, so their top edges meet. Moving or resizing one means adjusting the other,
    // and the topper above.
    kit::image(world, "Cream", frame.transform(), at({0.5f, 0.6f}, {0, 60}, {230, 70}), "rounded", cream);
    kit::image(world, "Topper", frame.transform(), at({0.5f, 0.6f}, {0, 140}, {120, 120}), topperSprite, topper);
    kit::label(world, "Name", frame.transform(), at({0.5f, 0.28f}, {0, 0}, {360, 70}), title, 46, kit::kCocoa);
    eng::Ref<CakeSelectionPopUp> self(&popup);
    // The button gets no press action of its own: the choice hangs on the advert component's
    // OnRewarded below, so pressing alone does not swap the cakes.
    eng::Button& pick = kit::button(world, "Choose", frame.transform(), at({0.5f, 0}, {0, 80}, {320, 110}), "CHOOSE",
                                    kit::kMint, nullptr);
    auto& ad = pick.gameObject().addComponent<ShowRewardedAd>();
    // PanelName is the same for both cards; Location tells them apart, as SetOne or SetTwo.
    ad.PanelName = "CakeSelection";
    ad.Location = location;
    // The reward arrives later than the press, so the popup is held as a Ref and tested again
    // then. The choose pointer decides the set: the RAINBOW card passes OnCakeSetOne, the UNICORN
    // card OnCakeSetTwo.
    ad.OnRewarded.addListener([self, choose] {
        if (CakeSelectionPopUp* p = self.get()) (p->*choose)();
    });
}

// Offered at the finish when a cake of the stack is spoiled: a fresh set for
// every cake (through a video), or the customers get the spoiled ones.
eng::GameObject& cakeSetPopup(eng::World& world, eng::Transform& canvas) {
    eng::GameObject& screen = kit::rect(world, "cakeUpgradeScreen", canvas, stretch());
    auto& popup = screen.addComponent<CakeSelectionPopUp>();
    kit::image(world, "Shade", screen.transform(), stretch(), "", kit::kShade, true);
    eng::Image& card = kit::image(world, "Card", screen.transform(), at({0.5f, 0.5f}, {0, 0}, {940, 1100}),
                                  "rounded", kit::kCream);
    kit::label(world, "Title", card.transform(), at({0.5f, 1}, {0, -90}, {880, 110}), "SPOILED CAKES!", 76,
               kit::kPink);
    kit::label(world, "Hint", card.transform(), at({0.5f, 1}, {0, -180}, {880, 70}), "Swap every cake for a fresh set",
               40, kit::kCocoa, false);
    cakeSetCard(world, card.transform(), "SetOne", -220, "RAINBOW", {0.95f, 0.5f, 0.55f}, kit::kGold, "star",
                "SetOne", &CakeSelectionPopUp::OnCakeSetOne, popup);
    cakeSetCard(world, card.transform(), "SetTwo", 220, "UNICORN", {0.83f, 0.56f, 0.87f}, kit::kPink, "heart",
                "SetTwo", &CakeSelectionPopUp::OnCakeSetTwo, popup);
    eng::Ref<CakeSelectionPopUp> self(&popup);
    // Declining needs no video: the press calls Cross directly, unlike the two CHOOSE buttons.
    kit::button(world, "Decline", card.transform(), at({0.5f, 0}, {0, 90}, {420, 100}), "NO THANKS", kit::kSky,
                [self] {
                    if (CakeSelectionPopUp* p = self.get()) p->Cross();
                });
    // Starts hidden; the finish line activates the manager's cakeUpgradeScreen when it counts at
    // least one spoiled cake.
    screen.setActive(false);
    return screen;
}

}  // namespace

// Must run before buildEndingScreens, which passes b.ending on to the splat; with the order
// reversed the splat would not be linked to the ending.
void buildCustomerEnding(eng::World& world, Built& b, const GameSceneContent& content) {
    eng::ContentResult ending = eng::Resources::of(world).loadTemplate(content.customerEnding);
    // A failed load is reported and leaves b.ending and b.roots untouched. The report carries the
    // loader's error text, or the template's path when there is none.
    if (!ending) {
        ContentProblems::report("game scene: the customer ending could not be loaded: " +
                                (ending.error ? ending.error->text() : content.customerEnding));
        return;
    }
    eng::GameObject& object = world.cloneUnderConstruction(*ending.object, nullptr);
    // The clone joins the roots before its component is checked, so an object without a
    // CustomerEndingRef on its root still belongs to the scene; it is reported and b.ending stays
    // null.
    b.roots.push_back(&object);
    b.ending = object.getComponent<CustomerEndingRef>();
    if (!b.ending)
        ContentProblems::report("game scene: '" + content.customerEnding + "' has no CustomerEndingRef on its root");
}

// Needs s.canvas to be set already, since it is dereferenced without a test.
void buildEndingScreens(eng::World& world, Built& b, Screens& s) {
    eng::Transform& canvas = *s.canvas;
    s.reactions = &reactionPanel(world, canvas);
    s.splat = &screenSplat(world, canvas, b.ending);
    s.cakeUpgrade = &cakeSetPopup(world, canvas);
    // The reward screens are built on the Card of the level-complete screen, so that screen has to
    // exist first; without it or its Card they are left out.
    if (eng::Transform* card = s.complete ? s.complete->transform().find("Card") : nullptr)
        buildRewardScreens(world, s, *card);
}

}  // namespace game

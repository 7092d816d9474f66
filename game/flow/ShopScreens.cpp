// The meta game's shop and upgrades in the game scene: the SHOP and UPGRADES
// buttons of the main menu, the upgrade panel with its rows, the shop panel with
// its three tabs of items, and the pieces of the runner's hands that the shop's
// hand looks and jewellery switch on.
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSceneParts.h"
#include "game/flow/SceneKit.h"
#include "game/meta/HandManager.h"
#include "game/meta/ShopBtn.h"
#include "game/meta/ShopSystem.h"
#include "game/meta/TabButtonUI.h"
#include "game/meta/TabsUI.h"
#include "game/meta/Upgrading.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

using eng::Color;
using kit::at;
using kit::stretch;

constexpr Color kSkin{1.0f, 0.83f, 0.71f};      // the hand material's own colour
constexpr Color kTanned{0.78f, 0.55f, 0.4f};    // the changed skin colour of the last looks
constexpr Color kNail{1.0f, 0.3f, 0.55f};
constexpr Color kInk{0.3f, 0.35f, 0.8f};
constexpr Color kLocked{0.55f, 0.5f, 0.5f};
constexpr Color kRed{0.92f, 0.3f, 0.28f};

// A button whose caption sits beside a picture on its left.
eng::Button& iconButton(eng::World& world, const std::string& name, eng::Transform& parent, const kit::Place& place,
                        const std::string& icon, const std::string& caption, int fontSize, Color color,
                        std::function<void()> onClick) {
    // The button gets an empty caption because its label is placed by hand. Everything scales with
    // the height: at 140 the picture is 98 square with its anchor point 77 from the left edge, and
    // the label is 140 narrower than the button and shifted 63 right to clear it.
    eng::Button& button = kit::button(world, name, parent, place, "", color, std::move(onClick));
    const float h = place.size.y;
    kit::image(world, "Icon", button.transform(), at({0, 0.5f}, {h * 0.55f, 0}, {h * 0.7f, h * 0.7f}), icon,
               Color::white());
    kit::label(world, "Label", button.transform(), kit::Place{{0, 0}, {1, 1}, {h * 0.45f, 0}, {-h * 1.0f, 0}},
               caption, fontSize, Color::white());
    return button;
}

// A pill with a picture and a short text, drawn inside a larger button.
eng::GameObject& pill(eng::World& world, const std::string& name, eng::Transform& parent, const kit::Place& place,
                      const std::string& icon, const std::string& text, int fontSize, Color color,
                      eng::Text** textOut = nullptr) {
    eng::Image& back = kit::image(world, name, parent, place, "rounded", color);
    const float h = place.size.y;
    eng::Image& picture = kit::image(world, "Icon", back.transform(), at({0, 0.5f}, {h * 0.5f, 0}, {h * 0.7f, h * 0.7f}),
                                     icon, Color::white());
    if (icon == "arrow") picture.transform().setLocalEulerAngles({0, 0, -90});  // a play sign: the video
    eng::Text& label = kit::label(world, "Text", back.transform(), kit::Place{{0, 0}, {1, 1}, {h * 0.4f, 0}, {-h * 0.9f, 0}},
                                  text, fontSize, Color::white());
    // Wrapping is off so that a long price stays on one line in the narrow pill.
    label.wrap = false;
    // Hands the label back so that the caller can store it and have its text changed later. The
    // VIDEO pills leave the argument out, since their text is fixed.
    if (textOut) *textOut = &label;
    return back.gameObject();
}

// A full-screen panel over the menu: a shade that takes every touch and a card.
eng::Image& modalCard(eng::World& world, eng::GameObject& panel, eng::Vec2 size, const std::string& title) {
    // The shade is made before the card, so the card lies over it. Both are children of the panel,
    // and switching the panel off hides them together.
    kit::image(world, "Shade", panel.transform(), stretch(), "", kit::kShade, true);
    eng::Image& card = kit::image(world, "Card", panel.transform(), at({0.5f, 0.5f}, {0, 0}, size), "rounded",
                                  kit::kCream, true);
    kit::label(world, "Title", card.transform(), at({0.5f, 1}, {0, -95}, {size.x - 80, 120}), title, 90, kit::kPink);
    // The click handler is stored in the button and runs much later, so it holds a Ref and checks
    // it for null instead of keeping a bare reference to the panel.
    eng::Ref<eng::GameObject> self(&panel);
    // Closing switches the panel off and destroys nothing, so the menu button can show the same
    // object again with its rows and items in place.
    kit::button(world, "Close", card.transform(), at({0.5f, 0}, {0, 105}, {420, 110}), "CLOSE", kit::kSky, [self] {
        if (eng::GameObject* p = self.get()) p->setActive(false);
    });
    return card;
}

// --- Upgrades ---

struct UpgradeRow {
    const char* name;     // the upgrade's identity: forms its key "Upgrade" + name
    const char* caption;  // what the row calls it
    const char* icon;
    Color color;
};
// The order matters: a row's position in this table is the index its button passes to
// Upgrading::BuyBtn, and the entries of UpgradeButtons are added in the same order.
constexpr std::array<UpgradeRow, 3> kUpgrades{{
    {"Oven", "OVEN", "cake", {1.0f, 0.62f, 0.4f}},
    {"Mixer", "MIXER", "star", kit::kSky},
    {"Piping", "PIPING BAG", "heart", kit::kPink},
}};

// Puts the Upgrading component on the panel, then builds one row per table entry and hands it the
// row's widgets as an UpgradeThing. The widgets are made here, while buying goes through the
// component.
eng::GameObject& upgradePanel(eng::World& world, eng::Transform& canvas) {
    eng::GameObject& panel = kit::rect(world, "UpgradePanel", canvas, stretch());
    auto& upgrading = panel.addComponent<Upgrading>();
    eng::Image& card = modalCard(world, panel, {940, 1200}, "UPGRADES");
    eng::Ref<Upgrading> self(&upgrading);
    // Row anchors step down by 250 from -300, giving -300, -550 and -800. With rows 220 high that
    // leaves a gap of 30 between neighbours, and a fourth entry would need a taller card.
    for (std::size_t i = 0; i < kUpgrades.size(); ++i) {
        const UpgradeRow& spec = kUpgrades[i];
        // The index is copied into the handler by value, because the loop variable is gone by the
        // time the row is tapped.
        const int index = static_cast<int>(i);
        eng::Button& row = kit::button(world, std::string("Row") + spec.name, card.transform(),
                                       at({0.5f, 1}, {0, -300.0f - 250.0f * static_cast<float>(i)}, {860, 220}), "",
                                       Color::white(), [self, index] {
                                           if (Upgrading* u = self.get()) u->BuyBtn(index);
                                       });
        kit::image(world, "IconBack", row.transform(), at({0, 0.5f}, {115, 0}, {170, 170}), "circle", spec.color);
        kit::image(world, "Icon", row.transform(), at({0, 0.5f}, {115, 0}, {120, 120}), spec.icon, Color::white());
        kit::label(world, "Name", row.transform(), kit::Place{{0, 0.5f}, {0, 0.5f}, {225, 38}, {340, 80}, {0, 0.5f}},
                   spec.caption, 52, kit::kCocoa, true, eng::TextAnchor::MiddleLeft);
        UpgradeThing thing;
        thing.Name = spec.name;
        thing.lvl = &kit::label(world, "Level", row.transform(),
                                kit::Place{{0, 0.5f}, {0, 0.5f}, {225, -42}, {300, 70}, {0, 0.5f}}, "Lvl.1", 44,
                                kit::kPink, true, eng::TextAnchor::MiddleLeft);
        eng::Text* price = nullptr;
        // The coins pill and the video pill take exactly the same rectangle, so they are
        // alternatives. Neither is hidden here; Upgrading receives both objects and can switch
        // between them.
        thing.coinsBtn = &pill(world, "CoinsButton", row.transform(), at({1, 0.5f}, {-150, 0}, {260, 120}), "coin",
                               "1000", 50, kit::kGold, &price);
        // The pill call above has filled in the price label through its last argument, so this
        // line must come after it.
        thing.Coins = price;
        thing.VideoBtn = &pill(world, "VideoButton", row.transform(), at({1, 0.5f}, {-150, 0}, {260, 120}), "arrow",
                               "VIDEO", 44, kit::kMint);
        thing.btn = &row.gameObject();
        // The entry is copied into the list, so its fields have to be complete by now; later
        // changes to the local would not reach Upgrading.
        upgrading.UpgradeButtons.push_back(thing);
    }
    panel.setActive(false);
    return panel;
}

// --- Shop ---

// A small mark on an item's picture: a nail, a tattoo, a ring (a dot) or a bangle (a band).
struct Mark {
    // An offset from the centre of the item's picture, since shopItem makes the marks children of
    // the icon.
    eng::Vec2 at;
    Color color;
    // The proportions also pick the shape: a mark wider than it is high gets the rounded sprite,
    // any other a circle. The default 30 by 30 is therefore a dot.
    eng::Vec2 size{30, 30};
};

// Describes one shop item as plain data: how it is obtained, what it costs and how its picture is
// put together. shopItem turns it into widgets.
struct ItemLook {
    BuyState state;
    int price;          // coins, for BuyState::Coins
    std::string sprite;
    Color tint;
    std::vector<Mark> marks;        // drawn over the picture
    // The clear default has zero alpha, which shopItem reads as no disc at all.
    Color backdrop = Color::clear();  // a disc behind the picture: a cover's colour
};

// The position in the returned list is the item's index, which sets its name and its place in the
// grid. The first look is plain and unlocked from the start, and the price is 0 wherever coins are
// not asked for.
std::vector<ItemLook> handLooks() {
    // On the picture's fingertips: the raised finger and the two folded ones.
    const std::vector<Mark> nails{{{-12, 78}, kNail, {24, 24}}, {{38, 30}, kNail, {24, 24}}, {{52, 8}, kNail, {24, 24}}};
    const std::vector<Mark> tattoo{{{4, -12}, kInk, {34, 34}}};
    // Starts as a copy of the three nails and then takes the tattoo, so it holds four marks and
    // the original lists stay usable for the looks that need one of them.
    auto both = nails;
    both.insert(both.end(), tattoo.begin(), tattoo.end());
    return {
        {BuyState::Unlocked, 0, "hand", kSkin, {}},
        {BuyState::Coins, 100, "hand", kSkin, nails},
        {BuyState::Coins, 250, "hand", kSkin, tattoo},
        {BuyState::Video, 0, "hand", kSkin, both},
        {BuyState::Coins, 500, "hand", kTanned, tattoo},
        {BuyState::Coins, 1000, "hand", kTanned, both},
    };
}

std::vector<ItemLook> jewelleryLooks() {
    // The bangles give their own size, 96 by 20 and 92 by 18, and so come out as bands. The rings
    // leave the size out and become 30 by 30 dots.
    const Mark lower{{4, -66}, kit::kGold, {96, 20}}, upper{{4, -44}, kit::kPink, {92, 18}},
        ring1{{-58, -6}, kit::kGold}, ring2{{-12, 40}, kit::kSky};  // the thumb and the raised finger
    return {
        {BuyState::Unlocked, 0, "hand", kSkin, {}},
        {BuyState::Coins, 150, "hand", kSkin, {lower}},
        {BuyState::Coins, 300, "hand", kSkin, {upper}},
        {BuyState::Video, 0, "hand", kSkin, {lower, upper}},
        {BuyState::Coins, 600, "hand", kSkin, {ring1, ring2}},
        {BuyState::Coins, 1200, "hand", kSkin, {lower, upper, ring1, ring2}},
    };
}

std::vector<ItemLook> coverLooks() {
    // The colours of the six cover textures, in their order.
    const Color white = Color::white();
    // The marks list is empty, so the covers differ by the last field, the colour of the disc
    // behind the cake. The white tint leaves the sprite's own colours unchanged.
    return {
        {BuyState::Unlocked, 0, "cake", white, {}, {1.0f, 0.62f, 0.75f}},
        {BuyState::Coins, 200, "cake", white, {}, kit::kMint},
        {BuyState::Video, 0, "cake", white, {}, {1.0f, 0.92f, 0.45f}},
        {BuyState::Coins, 400, "cake", white, {}, kit::kSky},
        {BuyState::Coins, 800, "cake", white, {}, {0.78f, 0.62f, 0.95f}},
        {BuyState::Video, 0, "cake", white, {}, kit::kGold},
    };
}

// Builds one item: a framed button with a ShopBtn on it, the picture with its marks, and three
// groups named Locked, Unlocked and Selected. ShopBtn gets a pointer to each group, so a whole
// state can be shown or hidden with one switch.
ShopBtn& shopItem(eng::World& world, eng::Transform& parent, int index, const ItemLook& look, ShopSystem& shop) {
    // Three columns at -310, 0 and 310. Index 4 gives column 1, so x is 0, and it falls in the
    // lower row with y at -190.
    const float x = -310.0f + 310.0f * static_cast<float>(index % 3);
    // There are two rows, so a page has room for six items. Index 6 would get the same place as
    // index 3.
    const float y = index < 3 ? 190.0f : -190.0f;
    eng::Button& frame = kit::button(world, "Item" + std::to_string(index), parent, at({0.5f, 0.5f}, {x, y}, {285, 350}),
                                     "", Color::white(), nullptr);
    // The button is created without a handler because ShopBtn lives on the button's own object and
    // can be added only once that exists. The listener follows as soon as there is a component to
    // refer to.
    auto& item = frame.gameObject().addComponent<ShopBtn>();
    eng::Ref<ShopBtn> self(&item);
    frame.onClick.addListener([self] {
        if (ShopBtn* b = self.get()) b->BuyBtn();
    });
    item.state = look.state;
    item.Price = look.price;
    item.Item = look.sprite;
    // The link runs both ways: the item knows its ShopSystem here, and shopPanel later lists the
    // item in that system's Tabs.
    item.obj = &shop;
    // Made before the icon so that the disc lies behind the picture. Among the looks above, just
    // the covers set a backdrop.
    if (look.backdrop.a > 0)
        kit::image(world, "Backdrop", frame.transform(), at({0.5f, 0.5f}, {0, 45}, {210, 210}), "circle", look.backdrop);
    eng::Image& icon = kit::image(world, "Icon", frame.transform(), at({0.5f, 0.5f}, {0, 45}, {190, 190}), look.sprite,
                                  look.tint);
    // The marks hang under the icon rather than the frame, so they stay in place on the picture if
    // it is moved, scaled or switched off.
    for (std::size_t m = 0; m < look.marks.size(); ++m)
        kit::image(world, "Mark" + std::to_string(m), icon.transform(), at({0.5f, 0.5f}, look.marks[m].at, look.marks[m].size),
                   look.marks[m].size.x > look.marks[m].size.y ? "rounded" : "circle", look.marks[m].color);
    // Just the main picture is registered; the marks and the backdrop are not in Icons.
    item.Icons.push_back(&icon);

    // Holds the lock and both price pills. The group fills the frame, so its children can be
    // anchored to the frame's corners and edges.
    eng::GameObject& locked = kit::rect(world, "Locked", frame.transform(), stretch());
    kit::image(world, "Lock", locked.transform(), at({1, 1}, {-42, -42}, {60, 60}), "lock", kLocked);
    eng::Text* price = nullptr;
    // Both pills are built for every item, whatever its state, so ShopBtn has valid pointers in
    // each case. An item that is not sold for coins simply gets a coins pill reading 0.
    item.coinsBtn = &pill(world, "CoinsButton", locked.transform(), at({0.5f, 0}, {0, 55}, {230, 80}), "coin",
                          std::to_string(look.price), 40, kit::kGold, &price);
    item.Coins = price;
    item.VideoBtn = &pill(world, "VideoButton", locked.transform(), at({0.5f, 0}, {0, 55}, {230, 80}), "arrow", "VIDEO",
                          36, kit::kMint);
    item.Locked = &locked;
    eng::GameObject& owned = kit::rect(world, "Unlocked", frame.transform(), stretch());
    // The USE badge has the same place and size as the price pills and the IN USE badge below, so
    // one of the three groups is meant to be visible at a time.
    kit::label(world, "Text", kit::image(world, "Back", owned.transform(), at({0.5f, 0}, {0, 55}, {230, 80}), "rounded",
                                         kit::kSky).transform(),
               stretch(), "USE", 40, Color::white());
    item.Unlocked = &owned;
    eng::GameObject& selected = kit::rect(world, "Selected", frame.transform(), stretch());
    // The star takes the corner that the lock uses in the Locked group.
    kit::image(world, "Star", selected.transform(), at({1, 1}, {-42, -42}, {64, 64}), "star", kit::kGold);
    kit::label(world, "Text", kit::image(world, "Back", selected.transform(), at({0.5f, 0}, {0, 55}, {230, 80}), "rounded",
                                         kit::kPink).transform(),
               stretch(), "IN USE", 38, Color::white());
    item.Selected = &selected;
    return item;
}

// Assembles the shop on one card. ShopSystem sits on the panel and receives the items grouped by
// tab, while TabsUI sits on the bar and receives the tab buttons and their pages.
eng::GameObject& shopPanel(eng::World& world, eng::Transform& canvas) {
    eng::GameObject& panel = kit::rect(world, "ShopPanel", canvas, stretch());
    auto& shop = panel.addComponent<ShopSystem>();
    eng::Image& card = modalCard(world, panel, {960, 1500}, "SHOP");

    // The tab bar and its panels: one button per category, in Category order.
    eng::GameObject& bar = kit::rect(world, "Tabs", card.transform(), at({0.5f, 1}, {0, -235}, {900, 120}));
    auto& tabs = bar.addComponent<TabsUI>();
    eng::GameObject& contents = kit::rect(world, "TabContents", card.transform(), at({0.5f, 0.5f}, {0, 20}, {940, 780}));
    tabs.parentBtns = &bar.transform();
    tabs.parentContent = &contents.transform();
    const std::array<const char*, 3> captions{"HANDS", "JEWELLERY", "COVERS"};
    // captions, looks and the Category values are matched by position alone, so a tab that is
    // moved or added has to change in all three places.
    const std::array<std::vector<ItemLook>, 3> looks{handLooks(), jewelleryLooks(), coverLooks()};
    for (std::size_t t = 0; t < captions.size(); ++t) {
        // White tabs: the bar greys the shown one.
        eng::Button& tabButton = kit::button(world, std::string("Tab") + captions[t], bar.transform(),
                                             at({0.5f, 0.5f}, {-300.0f + 300.0f * static_cast<float>(t), 0}, {285, 110}),
                                             "", Color::white(), nullptr);
        kit::label(world, "Label", tabButton.transform(), stretch(), captions[t], 40, kit::kPink);
        auto& tab = tabButton.gameObject().addComponent<TabButtonUI>();
        tab.uiButton = &tabButton;
        // Takes the Image that sits on the button's own object, which is the tab's background,
        // rather than creating another one.
        tab.uiImage = tabButton.getComponent<eng::Image>();
        // The button is added here and its page a few lines below in the same pass, so equal
        // positions in tabBtns and tabContent belong together.
        tabs.tabBtns.push_back(&tab);

        eng::GameObject& page = kit::rect(world, std::string("Page") + captions[t], contents.transform(), stretch());
        tabs.tabContent.push_back(&page);
        Tabs_Data data;
        // The cast relies on Category numbering its values from 0 in the order of the captions.
        data.TabType = static_cast<Category>(t);
        for (std::size_t i = 0; i < looks[t].size(); ++i)
            data.Data.push_back(&shopItem(world, page.transform(), static_cast<int>(i), looks[t][i], shop));
        // The filled list is moved rather than copied; data must not be read after this line, and
        // the next pass starts with a fresh one.
        shop.Tabs.push_back(std::move(data));
    }

    eng::Image& notice = kit::image(world, "NotEnoughCoins", card.transform(), at({0.5f, 0}, {0, 255}, {720, 110}),
                                    "rounded", kRed);
    kit::image(world, "Icon", notice.transform(), at({0, 0.5f}, {60, 0}, {76, 76}), "coin", Color::white());
    kit::label(world, "Text", notice.transform(), kit::Place{{0, 0}, {1, 1}, {40, 0}, {-120, 0}}, "NOT ENOUGH COINS", 46,
               Color::white());
    notice.gameObject().setActive(false);
    // The notice starts hidden, and this pointer gives ShopSystem the means to show it.
    shop.notEnoughCoins = &notice.gameObject();
    panel.setActive(false);
    return panel;
}

// --- The runner's hands ---

void dressHands(eng::World& world, Built& b) {
    // Without a movement component or a hands object there is nothing to dress; the function
    // leaves early and b.hands is not touched.
    eng::GameObject* hands = b.movement ? b.movement->Hands.get() : nullptr;
    if (!hands) return;
    auto& manager = hands->addComponent<HandManager>();
    manager.handMaterial = "Hand";
    // These are the same two constants that tint the hand pictures in the shop, so an item's
    // picture and the runner's hands agree. Change them in one place, at the top.
    manager.defaultHandColor = kSkin;
    manager.ChangedHandColor = kTanned;
    eng::Transform& root = hands->transform();
    // Each piece is one object holding both hands' parts, so one switch shows it on both.
    auto piece = [&](const std::string& name) -> eng::GameObject& {
        // Each piece is a child of the hands object, so it follows the hands as they move.
        eng::GameObject& go = world.createObject(name, &root);
        return go;
    };
    eng::GameObject& nails = piece("Nails");
    eng::GameObject& tattoo = piece("Tattoo");
    eng::GameObject& lower = piece("LowerBangle");
    eng::GameObject& upper = piece("UpperBangle");
    eng::GameObject& thumb = piece("ThumbRing");
    eng::GameObject& middle = piece("MiddleRing");
    // One pass per hand, mirrored about the middle: hx is -0.38 on one side and 0.38 on the other.
    for (float side : {-1.0f, 1.0f}) {
        const float hx = 0.38f * side;
        // Spreads the nails around the hand's centre line; for hx at 0.38 they sit at x 0.33, 0.38
        // and 0.43.
        for (int n = 0; n < 3; ++n)
            kit::prop(world, "Nail", &nails.transform(), kit::sphere(0.035f), "CreamPink",
                      {hx + 0.05f * static_cast<float>(n - 1), 0.095f, 0.2f});
        kit::prop(world, "Ink", &tattoo.transform(), kit::cylinder(0.065f, 0.01f), "RainbowBlue", {hx, 0.118f, -0.04f});
        eng::PrimitiveShape band;
        band.kind = eng::PrimitiveKind::Torus;
        band.radius = 0.135f;
        band.tubeRadius = 0.025f;
        kit::prop(world, "Band", &lower.transform(), band, "Gold", {hx, 0, -0.2f}, {90, 0, 0});
        kit::prop(world, "Band", &upper.transform(), band, "CreamPink", {hx, 0, -0.12f}, {90, 0, 0});
        // Copied from the band to inherit the torus kind, with thinner measures set afterwards. A
        // change to the band's kind therefore changes the ring too.
        eng::PrimitiveShape ring = band;
        ring.radius = 0.125f;
        ring.tubeRadius = 0.016f;
        kit::prop(world, "Ring", &middle.transform(), ring, "Gold", {hx, 0, 0.12f}, {90, 0, 0});
        // Subtracting 0.1 times the side moves the gem towards the other hand on both sides: x is
        // -0.28 for one and 0.28 for the other.
        kit::prop(world, "Gem", &thumb.transform(), kit::sphere(0.045f), "GateGlassBlue", {hx - 0.1f * side, 0.06f, 0.05f});
    }
    manager.Nails = &nails;
    manager.Tattos = {&tattoo};
    manager.lowerBangle = &lower;
    manager.UpperBangle = &upper;
    manager.ThumbRing = &thumb;
    manager.MiddleRing = &middle;
    // Plain hands until the manager starts and applies the stored selections.
    for (eng::GameObject* go : {&nails, &tattoo, &lower, &upper, &thumb, &middle}) go->setActive(false);
    // Published last, when the manager has its colours and all of its pieces.
    b.hands = &manager;
}

}  // namespace

// Needs s.canvas and s.menu to be set already, as both are dereferenced without a check. The
// panels are built before the menu buttons because the buttons' handlers refer to them. Afterwards
// s holds both panels and both buttons.
void buildShopScreens(eng::World& world, Built& b, Screens& s) {
    eng::Transform& canvas = *s.canvas;
    dressHands(world, b);
    s.upgradePanel = &upgradePanel(world, canvas);
    s.shopPanel = &shopPanel(world, canvas);

    // The menu's two entries. UPGRADES shows from the second level on: the game
    // manager switches it on once a level was completed.
    eng::Ref<eng::GameObject> shop(s.shopPanel), upgrades(s.upgradePanel);
    // The two buttons stand 245 to either side of the same anchor. At 430 wide each, that leaves
    // 60 between them.
    s.shopButton = &iconButton(world, "ShopButton", s.menu->transform(), at({0.5f, 0.335f}, {-245, 0}, {430, 140}),
                               "hand", "SHOP", 56, kit::kPink, [shop] {
                                   if (eng::GameObject* p = shop.get()) p->setActive(true);
                               }).gameObject();
    s.upgradesButton = &iconButton(world, "UpgradesButton", s.menu->transform(),
                                   at({0.5f, 0.335f}, {245, 0}, {430, 140}), "star", "UPGRADES", 46, kit::kSky,
                                   [upgrades] {
                                       if (eng::GameObject* p = upgrades.get()) p->setActive(true);
                                   }).gameObject();
    s.upgradesButton->setActive(false);
}

}  // namespace game

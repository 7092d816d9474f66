// The menu's gift and settings corner: the buttons beside the menu and the
// panels they open (settings, chest room, daily rewards, random gift, gift box)
// and the welcome-back gift raised by its wall-clock wait. Every panel is a
// shaded card with a title, a picture and a close button; collect buttons that
// pay more play a rewarded video first.
#include <memory>

#include "engine/sound/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ending/CoinsGenerator.h"
#include "game/ending/MoveCoins.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSceneParts.h"
#include "game/flow/SceneKit.h"
#include "game/meta/ChestBoxController.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DayControler.h"
#include "game/meta/GifSound.h"
#include "game/meta/GiftOpenObj.h"
#include "game/meta/RandomGift.h"
#include "game/meta/RandomGiftPopup.h"
#include "game/meta/RewardDay.h"
#include "game/meta/SettingsPanel.h"
#include "game/meta/TimerControl1.h"
#include "game/meta/WelcomeBack.h"
#include "game/services/ShowRewardedAd.h"

namespace game {

namespace {

using eng::Color;
using eng::Vec2;
using kit::at;
using kit::stretch;

constexpr Color kGrey{0.62f, 0.6f, 0.64f};
constexpr float kTile = 190;  // menu buttons, canvas units square

// A menu tile: a picture over its caption, with a small heading above the
// picture when one is given; `onClick` runs on every tap.
eng::Button& menuTile(eng::World& world, eng::Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                      const std::string& sprite, Color tint, const std::string& caption, std::function<void()> onClick,
                      const std::string& heading = "") {
    // The kit button gets an empty caption because the tile writes its own text in a child named
    // Label. Other functions look up Label and Icon by name, so both child names must stay as they
    // are.
    eng::Button& tile = kit::button(world, name, parent, at(anchor, position, {kTile, kTile}), "", kit::kCream,
                                    std::move(onClick));
    if (heading.empty()) {
        kit::image(world, "Icon", tile.transform(), at({0.5f, 0.6f}, {0, 0}, {110, 110}), sprite, tint);
    } else {
        // The heading takes the top of the tile, so the picture shrinks from 110 to 86 units and
        // moves to the middle, between heading and caption.
        kit::label(world, "Heading", tile.transform(), at({0.5f, 1}, {0, -26}, {kTile - 10, 36}), heading, 26,
                   kit::kPink);
        kit::image(world, "Icon", tile.transform(), at({0.5f, 0.5f}, {0, 5}, {86, 86}), sprite, tint);
    }
    kit::label(world, "Label", tile.transform(), at({0.5f, 0}, {0, 32}, {kTile - 10, 44}), caption, 30, kit::kCocoa);
    return tile;
}

// The root spans the canvas, carries the panel's controller component and is what gets switched on
// and off; the card holds the visible contents. Both are plain pointers for use while building: a
// callback that needs the root later captures an eng::Ref to it instead.
struct Panel {
    eng::GameObject* root = nullptr;
    eng::Transform* card = nullptr;
};

// A shaded card over the menu with its title, built hidden.
Panel panel(eng::World& world, eng::Transform& canvas, const std::string& name, const std::string& title, Vec2 size,
            Color titleColor) {
    eng::GameObject& go = kit::rect(world, name, canvas, stretch());
    kit::image(world, "Shade", go.transform(), stretch(), "", kit::kShade, true);
    eng::Image& card = kit::image(world, "Card", go.transform(), at({0.5f, 0.5f}, {0, 0}, size), "rounded", kit::kCream,
                                  true);
    kit::label(world, "Title", card.transform(), at({0.5f, 1}, {0, -90}, {size.x - 180, 110}), title, 72, titleColor);
    // The root is switched off before it is returned, so callers add their components and contents
    // to an inactive object, and something else has to activate it later.
    go.setActive(false);
    return {&go, &card.transform()};
}

// Places the button in the card's top right corner and leaves the meaning of closing to the
// caller: the settings go through their controller's close(), while other panels simply switch
// their root off.
eng::Button& closeButton(eng::World& world, eng::Transform& card, std::function<void()> onClick) {
    return kit::button(world, "Close", card, at({1, 1}, {-70, -70}, {100, 100}), "X", kit::kPink, std::move(onClick));
}

// A button that plays a rewarded video for `panelName`_`location`; its reward runs `onReward`.
eng::Button& videoButton(eng::World& world, eng::Transform& parent, const std::string& name, const kit::Place& place,
                         const std::string& caption, const std::string& panelName, const std::string& location,
                         std::function<void()> onReward) {
    // The button is given no tap callback of its own. The reward hangs on the ad component's
    // OnRewarded event, so a tap alone never calls onReward from here.
    eng::Button& button = kit::button(world, name, parent, place, caption, kit::kMint, nullptr);
    kit::image(world, "Video", button.transform(), at({0, 0.5f}, {50, 0}, {60, 60}), "arrow", Color::white())
        .transform()
        .setLocalEulerAngles({0, 0, -90});  // a play sign
    auto& ad = button.gameObject().addComponent<ShowRewardedAd>();
    ad.PanelName = panelName;
    ad.Location = location;
    ad.OnRewarded.addListener(std::move(onReward));
    return button;
}

// A gift's two collect buttons: the plain one, and the one that pays double after a video.
void collectButtons(eng::World& world, eng::Transform& parent, const std::string& plain, const std::string& doubled,
                    const std::string& panelName, std::function<void()> collect, std::function<void()> collectDouble) {
    // The plain button runs its callback straight from the tap, while the doubled one waits for
    // the video's reward. The location is "Claim2X" for every gift, so panelName is what tells
    // their videos apart.
    kit::button(world, "Collect", parent, at({0.5f, 0}, {0, 265}, {520, 130}), plain, kit::kPink, std::move(collect));
    videoButton(world, parent, "Collect2x", at({0.5f, 0}, {0, 115}, {520, 110}), doubled, panelName, "Claim2X",
                std::move(collectDouble));
}

// The child must exist and carry a Text, because both lookups are dereferenced without a test.
// Renaming a Label or Caption child therefore means changing the two helpers below as well.
eng::Text& textOf(eng::Button& button, const char* child) {
    return *button.transform().find(child)->gameObject().getComponent<eng::Text>();
}
eng::Text& caption(eng::Button& button) { return textOf(button, "Caption"); }  // a kit button's
eng::Text& tileLabel(eng::Button& tile) { return textOf(tile, "Label"); }       // a menu tile's

// A coin and its amount: what a gift holds.
eng::Text& coinPrize(eng::World& world, eng::Transform& parent, const std::string& name, const kit::Place& place,
                     const std::string& amount) {
    // Coin and number share one parent, so moving or hiding that parent affects both. The number
    // alone is returned, for gifts whose amount is written at run time; the gift box ignores it
    // because its text is fixed.
    eng::GameObject& prize = kit::rect(world, name, parent, place);
    kit::image(world, "Coin", prize.transform(), at({0.5f, 0.5f}, {-110, 0}, {120, 120}), "coin", Color::white());
    return kit::label(world, "Amount", prize.transform(), at({0.5f, 0.5f}, {70, 0}, {240, 110}), amount, 80,
                      kit::kGold);
}

// A sound of the mixer's library on its own source, played only when asked.
eng::AudioSource& giftSound(eng::GameObject& on, const std::string& clip) {
    auto& source = on.addComponent<eng::AudioSource>();
    source.clipName = clip;
    source.playOnAwake = false;
    return source;
}

// Accepts null because callbacks pass it the result of Ref::get(), which may no longer point at
// anything.
void show(eng::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// --- Settings ---

struct SettingsParts {
    SettingsPanel* panel = nullptr;
    std::function<void()> refresh;  // the switches' captions from the stored settings
};

// Builds one row of the settings card and fills in `look`, which is a reference to the panel's own
// field, so the controller receives its button image and colours here. The returned text is the
// ON/OFF caption; this function never updates it, which is the job of the refresh callback in
// settingsPanel().
eng::Text& switchRow(eng::World& world, eng::Transform& card, const std::string& name, float y, BttonsOnOff& look,
                     std::function<void()> onClick) {
    kit::label(world, name + "Label", card, at({0.5f, 1}, {-150, y}, {400, 90}), name, 54, kit::kCocoa, true,
               eng::TextAnchor::MiddleLeft);
    eng::Button& toggle = kit::button(world, name + "Button", card, at({0.5f, 1}, {220, y}, {240, 110}), "",
                                      kit::kMint, std::move(onClick));
    kit::image(world, "Knob", toggle.transform(), at({0.5f, 0.5f}, {-70, 0}, {80, 80}), "circle", Color::white());
    look.btn = toggle.getComponent<eng::Image>();
    // Both states use the same sprite, so the colour alone tells them apart on the button.
    look.OnState = look.OffState = "rounded";
    look.OnColor = kit::kMint;
    look.OffColor = kGrey;
    return kit::label(world, "State", toggle.transform(), at({0.5f, 0.5f}, {40, 0}, {130, 80}), "ON", 44,
                      Color::white());
}

SettingsParts settingsPanel(eng::World& world, eng::Transform& canvas) {
    Panel p = panel(world, canvas, "SettingsPanel", "SETTINGS", {820, 860}, kit::kSky);
    auto& settings = p.root->addComponent<SettingsPanel>();
    eng::Ref<SettingsPanel> self(&settings);
    // The refresh callback has to exist before the rows, since their taps capture it, yet the
    // texts it writes exist only once the rows are built. A shared pair breaks the circle: the
    // callback copies the pointer now, and the two references are filled in below as each row
    // returns its caption.
    auto captions = std::make_shared<std::pair<eng::Ref<eng::Text>, eng::Ref<eng::Text>>>();
    auto refresh = [captions] {
        // A stored value of exactly 1 reads ON; anything else, such as 0, reads OFF.
        if (eng::Text* t = captions->first.get()) t->text = GameData::SoundVolume() == 1 ? "ON" : "OFF";
        if (eng::Text* t = captions->second.get()) t->text = GameData::Vibration() == 1 ? "ON" : "OFF";
    };
    // The controller's method runs before refresh(), so the caption shows the stored value as the
    // tap left it. In the other order it would lag one tap behind.
    captions->first = &switchRow(world, *p.card, "SOUND", -260, settings.Music, [self, refresh] {
        if (SettingsPanel* s = self.get()) s->SoundBtn();
        refresh();
    });
    captions->second = &switchRow(world, *p.card, "VIBRATION", -420, settings._Vibration, [self, refresh] {
        if (SettingsPanel* s = self.get()) s->VibBtn();
        refresh();
    });
    kit::button(world, "PrivacyButton", *p.card, at({0.5f, 0}, {0, 220}, {560, 110}), "PRIVACY POLICY", kit::kSky,
                [self] {
                    if (SettingsPanel* s = self.get()) s->PrivacyPolicyLink();
                });
    kit::label(world, "Hint", *p.card, at({0.5f, 0}, {0, 100}, {700, 60}), "opens in your browser", 32, kGrey, false);
    // Closing goes through the controller rather than switching the root off directly, so whatever
    // close() does is not bypassed.
    closeButton(world, *p.card, [self] {
        if (SettingsPanel* s = self.get()) s->close();
    });
    // Refresh is handed back without having been run. The menu's settings tile calls it on each
    // opening, which is when the captions first take on the stored values.
    return {&settings, refresh};
}

// --- Chest room ---

ChestBoxController& chestRoom(eng::World& world, eng::Transform& canvas, CoinsGenerator& fountain) {
    // Builds the keys, the chest grid and the three closing buttons, and gives ChestBoxController
    // a handle on each piece it has to change. Taps carry only a chest's index; what a chest pays
    // and which button appears next is up to the controller.
    Panel p = panel(world, canvas, "ChestRoom", "CHEST ROOM", {980, 1500}, kit::kGold);
    auto& room = p.root->addComponent<ChestBoxController>();
    eng::Ref<ChestBoxController> self(&room);
    room.minAmount = 50;
    room.maxAmount = 160;
    room.coinGen = &fountain;
    // GifSound is a separate component on the same root, and the controller reaches the clip's
    // source through it.
    auto& sound = p.root->addComponent<GifSound>();
    sound.GifOpen = &giftSound(*p.root, "gift_open");
    room._GifSound = &sound;
    kit::label(world, "Hint", *p.card, at({0.5f, 1}, {0, -170}, {900, 60}), "Each key opens one chest", 40,
               kit::kCocoa, false);
    for (int i = 0; i < ChestBoxController::kKeysPerRound; ++i) {
        // Keys stand 110 units apart starting at -110, so i = 0, 1, 2 gives x = -110, 0, 110, a
        // centred row of three. Another number of keys would need a new starting point. Each gold
        // key lies exactly over a faint slot of the same size, so hiding the key uncovers its
        // slot.
        const Vec2 where{-110.0f + 110 * i, -260};
        kit::image(world, "KeySlot" + std::to_string(i), *p.card, at({0.5f, 1}, where, {90, 90}), "key",
                   {0.36f, 0.2f, 0.16f, 0.2f});
        room.AllKeys.push_back(&kit::image(world, "Key" + std::to_string(i), *p.card, at({0.5f, 1}, where, {90, 90}),
                                           "key", kit::kGold)
                                    .gameObject());
    }
    for (int i = 0; i < ChestBoxController::kChestCount; ++i) {
        // Fills rows of three from the top left: i = 0 lands at (-280, 280), i = 4 at (0, 10) and
        // i = 5 at (280, 10). Columns are 280 units apart and rows 270, which leaves gaps between
        // the 250-unit tiles.
        const Vec2 where{(i % 3 - 1) * 280.0f, 280 - (i / 3) * 270.0f};
        eng::Button& tile = kit::button(world, "Chest" + std::to_string(i), *p.card, at({0.5f, 0.5f}, where, {250, 250}),
                                        "", kit::kSky, [self, i] {
                                            if (ChestBoxController* r = self.get()) r->ChestClick(i);
                                        });
        Chests chest;
        chest.button = &tile;
        chest.close = &kit::image(world, "Closed", tile.transform(), at({0.5f, 0.58f}, {0, 0}, {150, 150}), "gift",
                                  Color::white())
                           .gameObject();
        eng::Image& open = kit::image(world, "Open", tile.transform(), at({0.5f, 0.58f}, {0, 0}, {130, 130}), "coin",
                                      Color::white());
        // The open picture shares its anchor with the closed one, so one of the two should be
        // active at a time. A chest starts closed.
        open.gameObject().setActive(false);
        chest.open = &open.gameObject();
        chest.amountText = &kit::label(world, "Amount", tile.transform(), at({0.5f, 0}, {0, 40}, {230, 60}), "+0", 44,
                                       Color::white());
        // Chests are pushed in loop order, so entry i of m_Chests is the tile whose tap calls
        // ChestClick(i). Building them in another order would separate the taps from their chests.
        room.m_Chests.push_back(chest);
    }
    eng::Text& total = kit::label(world, "TotalCash", *p.card, at({0.5f, 0}, {50, 300}, {260, 100}), "0", 84,
                                  kit::kGold);
    // The coin is a child of the total's text, so switching the text on or off takes the coin with
    // it.
    kit::image(world, "Coin", total.transform(), at({0, 0.5f}, {-30, 0}, {90, 90}), "coin", Color::white());
    total.gameObject().setActive(false);
    room.TotalCashtext = &total;
    eng::Button& claim = videoButton(world, *p.card, "ClaimKeys", at({0.5f, 0}, {0, 190}, {560, 120}), "+3 KEYS",
                                     "MenuChestBox", "Claim", [self] {
                                         if (ChestBoxController* r = self.get()) r->Claim_RewardSuccess();
                                     });
    // This button and the next two start hidden, and the controller holds their handles. The video
    // button at height 190 and CLOSE at 160 are both 120 units tall and would overlap, so they
    // belong to different moments of the round.
    claim.gameObject().setActive(false);
    room.ClaimBtn = &claim.transform();
    // NO THANKS and CLOSE both end in CloseClick(); they differ in place, look and the handle the
    // controller keeps for them.
    eng::Button& noThanks = kit::button(world, "NoThanks", *p.card, at({0.5f, 0}, {0, 70}, {360, 90}), "NO THANKS",
                                        kGrey, [self] {
                                            if (ChestBoxController* r = self.get()) r->CloseClick();
                                        });
    noThanks.gameObject().setActive(false);
    room.NoThanksBtn = &noThanks.gameObject();
    eng::Button& done = kit::button(world, "CloseRoom", *p.card, at({0.5f, 0}, {0, 160}, {420, 120}), "CLOSE",
                                    kit::kPink, [self] {
                                        if (ChestBoxController* r = self.get()) r->CloseClick();
                                    });
    done.gameObject().setActive(false);
    room.closeBtn = &done.gameObject();
    return room;
}

// --- Daily rewards ---

DailyReward& dailyRewards(eng::World& world, eng::Transform& canvas) {
    Panel p = panel(world, canvas, "DailyRewardPanel", "DAILY REWARDS", {1000, 1280}, kit::kPink);
    auto& daily = p.root->addComponent<DailyReward>();
    eng::Ref<DailyReward> self(&daily);
    daily.SetupDelay = 0.3f;
    const int amounts[DailyReward::kWeek] = {100, 150, 200, 250, 300, 400, 600};
    // Pairs the day number, counted from 1, with the picture and the amount at the same index: i =
    // 0 gives day 1, "coin", 100, and i = 5 gives day 6, "coin", 400. The last day gets the "gift"
    // picture instead.
    for (int i = 0; i < DailyReward::kWeek; ++i)
        daily.Days.push_back({i + 1, i == DailyReward::kWeek - 1 ? "gift" : "coin", amounts[i]});
    kit::label(world, "Hint", *p.card, at({0.5f, 1}, {0, -170}, {900, 60}), "Come back every day for more coins", 40,
               kit::kCocoa, false);
    // The day tiles and the CLAIM button share this callback. It passes no day number, so the
    // choice of reward rests with ClaimRewardNormal() and not with the tile that was tapped.
    auto claim = [self] {
        if (DailyReward* d = self.get()) d->ClaimRewardNormal();
    };
    for (int i = 0; i < DailyReward::kWeek; ++i) {
        const bool top = i < 4;
        // Four days go in the upper row and the rest below. With a step of 230 and tiles 210 wide,
        // neighbours are 20 units apart: i = 3 lands at x = 345, and i = 4 starts the lower row at
        // x = -230. A fifth tile above or a fourth below would put its row off centre.
        const Vec2 where{top ? -345.0f + 230 * i : -230.0f + 230 * (i - 4), top ? 170.0f : -170.0f};
        eng::Image& face = kit::image(world, "Day" + std::to_string(i + 1), *p.card, at({0.5f, 0.5f}, where, {210, 300}),
                                      "rounded", {1, 0.86f, 0.9f}, true);
        auto& tile = face.gameObject().addComponent<RewardDay>();
        auto& button = face.gameObject().addComponent<eng::Button>();
        // This tile is an image made into a button by hand, so its target graphic and its listener
        // are set here instead of by kit::button().
        button.targetGraphic = &face;
        button.onClick.addListener(claim);
        tile.button = &button;
        tile.day_txt = &kit::label(world, "DayText", face.transform(), at({0.5f, 1}, {0, -40}, {200, 60}), "DAY 1", 40,
                                   kit::kPink);
        // Icon and amount sit together under one object that covers the tile, so they can be
        // hidden as a unit while the day's name, lock and mark keep their own state.
        eng::GameObject& look = kit::rect(world, "Reward", face.transform(), stretch());
        tile.reward = &look;
        tile.Icon = &kit::image(world, "Icon", look.transform(), at({0.5f, 0.5f}, {0, 5}, {110, 110}), "coin",
                                Color::white());
        tile.amount_txt = &kit::label(world, "Amount", look.transform(), at({0.5f, 0}, {0, 45}, {200, 60}), "0", 46,
                                      kit::kCocoa);
        tile.Lock = &kit::image(world, "Lock", face.transform(), at({0.5f, 0.5f}, {60, -30}, {60, 60}), "lock", kit::kCocoa)
                         .gameObject();
        // Under the day's name, over its lock and reward.
        eng::Image& mark = kit::image(world, "Collected", face.transform(), at({0.5f, 0}, {0, 112}, {194, 210}),
                                      "rounded", kit::kMint);
        kit::label(world, "Text", mark.transform(), stretch(), "DONE", 48, Color::white());
        tile.CollectedImage = &mark.gameObject();
    }
    eng::Button& claimButton = kit::button(world, "Claim", *p.card, at({0.5f, 0}, {0, 150}, {640, 130}), "CLAIM",
                                           kit::kMint, claim);
    daily.ClaimButton = &claimButton;
    daily.ClaimText = &caption(claimButton);
    daily.ClaimText->fontSize = 44;  // "COME BACK TOMORROW" on one line
    // The callback outlives this function, so it holds a reference to the root that show() can
    // test, not the local panel struct.
    closeButton(world, *p.card, [root = eng::Ref<eng::GameObject>(p.root)] { show(root.get(), false); });
    return daily;
}

// --- Random gift ---

// The button counting the play time down beside the menu (on the canvas, so the
// count goes on during the run). It rests at x 0 in a corner of its own: the game
// manager slides it 100 units aside, half off the screen, while a run is on.
RandomGift& randomGift(eng::World& world, eng::Transform& canvas, eng::GameObject& menu, eng::GameObject& popup,
                       CoinsGenerator& fountain) {
    eng::Ref<eng::GameObject> shownPopup(&popup), menuRoot(&menu);
    // The corner holds the anchoring to the right edge, which lets the tile inside it rest at
    // position zero. Anything that moves the tile sideways works relative to the corner.
    eng::GameObject& corner = kit::rect(world, "RandomGiftCorner", canvas, at({1, 0.5f}, {-120, -80}, {kTile, kTile}));
    eng::Button& tile = menuTile(world, corner.transform(), "RandomGiftButton", {0.5f, 0.5f}, {0, 0}, "gift",
                                 kit::kPink, "5:0:0",
                                 [shownPopup, menuRoot] {
                                     // The run goes on under the half-hidden button: it opens from the menu only.
                                     if (menuRoot && menuRoot->activeInHierarchy()) show(shownPopup.get(), true);
                                 },
                                 "SURPRISE");
    auto& gift = tile.gameObject().addComponent<RandomGift>();
    gift.button = &tile;
    // The picture is the Icon child that menuTile() made, handed over so that the gift can treat
    // it separately from the rest of the button.
    gift.box = &tile.transform().find("Icon")->gameObject();
    gift.coinGenerator = &fountain;
    gift.Timertxt = &tileLabel(tile);
    // The ready text uses the same anchor, offset and size as the tile's countdown label, so the
    // two would print over each other if both were visible. It starts hidden, and the gift holds
    // references to both.
    eng::Text& ready = kit::label(world, "Ready", tile.transform(), at({0.5f, 0}, {0, 32}, {kTile - 10, 44}),
                                  "READY!", 34, kit::kPink);
    ready.gameObject().setActive(false);
    gift.ReadyTxt = &ready;
    eng::Image& shine = kit::image(world, "Shine", tile.transform(), at({1, 1}, {-30, -30}, {70, 70}), "star",
                                   kit::kGold);
    shine.gameObject().setActive(false);
    gift.shine = &shine.gameObject();
    return gift;
}

RandomGiftPopup& randomGiftPopup(eng::World& world, Panel p) {
    auto& popup = p.root->addComponent<RandomGiftPopup>();
    popup.minAmount = 100;
    popup.maxAmount = 500;
    popup.MultipleOf = 50;
    eng::Image& gift = kit::image(world, "Gift", *p.card, at({0.5f, 0.64f}, {0, 0}, {320, 320}), "gift", kit::kPink);
    popup.gift = &gift.gameObject();
    eng::Text& timer = kit::label(world, "Timer", *p.card, at({0.5f, 0.36f}, {0, 0}, {600, 100}), "5:0:0", 80,
                                  kit::kCocoa);
    // The heading is a child of the timer's text, so hiding the timer hides "NEXT GIFT IN" too.
    kit::label(world, "NextIn", timer.transform(), at({0.5f, 1}, {0, 30}, {600, 60}), "NEXT GIFT IN", 40, kGrey);
    popup.timertxt = &timer;
    // The prize takes the same spot as the timer, so this group starts hidden. wireRandomGift()
    // later adds the two collect buttons to it, which makes prize and buttons appear together.
    eng::GameObject& reward = kit::rect(world, "Reward", *p.card, stretch());
    popup.amount = &coinPrize(world, reward.transform(), "Prize", at({0.5f, 0.36f}, {0, 0}, {500, 140}), "0");
    reward.setActive(false);
    popup.reward = &reward;
    eng::GameObject& confetti = kit::rect(world, "Confetti", *p.card, stretch());
    // Spreads six stars from x = -250 to 250 in steps of 100, with odd ones 40 units higher; star
    // 3, for example, sits at x = 50, y = 190.
    for (int i = 0; i < 6; ++i)
        kit::image(world, "Star" + std::to_string(i), confetti.transform(),
                   at({0.5f, 0.64f}, {-250.0f + 100 * i, (i % 2 ? 190.0f : 150.0f)}, {60, 60}), "star", kit::kGold);
    confetti.setActive(false);
    popup.confetti = &confetti;
    popup.closeButton = &closeButton(world, *p.card, [root = eng::Ref<eng::GameObject>(p.root)] {
                             show(root.get(), false);
                         }).gameObject();
    return popup;
}

// The popup's buttons call the button's gift: collect, twice for a video, or open before time.
void wireRandomGift(eng::World& world, Panel p, RandomGift& gift, RandomGiftPopup& popup) {
    // Requires a popup that randomGiftPopup() has already filled in, because its reward group and
    // timer text are used below.
    eng::Ref<RandomGift> giver(&gift);
    eng::Ref<RandomGiftPopup> shown(&popup);
    // The gift now knows two texts for its countdown, the label on its tile and the timer in the
    // popup.
    gift.PopupTimerTxt = popup.timertxt;
    // Shared ending of both collect buttons: the particles start at once, and Reset() follows 1.2
    // seconds later so that they can be seen. Inside, p is the popup component and not this
    // function's Panel.
    auto closeSoon = [shown] {
        if (RandomGiftPopup* p = shown.get()) {
            p->PlayParticles();
            p->invoke("Reset", 1.2f, [p] { p->Reset(); });
        }
    };
    eng::Transform& reward = popup.reward->transform();
    collectButtons(
        world, reward, "COLLECT", "COLLECT x2", "RandomGift",
        [giver, closeSoon] {
            // Collecting comes before closeSoon(), so the gift is handled while the popup still
            // shows it and Reset() has not yet run.
            if (RandomGift* g = giver.get()) g->CollectGift();
            closeSoon();
        },
        [giver, closeSoon] {
            if (RandomGift* g = giver.get()) g->CollectGift2x();
            closeSoon();
        });
    // Before time: a video ends the count, and the open popup unwraps the gift.
    popup.CollectBeforeTimeButton =
        &videoButton(world, *p.card, "OpenNow", at({0.5f, 0}, {0, 200}, {520, 130}), "OPEN NOW", "RandomGift",
                     "BeforeTime", [giver] {
                         // This reward pays nothing by itself. It sets the remaining time to zero
                         // and leaves the rest to the same path as a count that ran out.
                         if (RandomGift* g = giver.get()) g->SetTimer(0, 0, 0);
                     })
             .gameObject();
}

// --- Gift box ---

GiftOpenObj& giftBox(eng::World& world, eng::Transform& canvas, eng::Transform& menu, CoinsGenerator& fountain) {
    // The panel has two faces over the same area: the wait, with its timer and OPEN NOW, and the
    // payout, with its two collect buttons. The timer and both button groups are built hidden, and
    // GiftOpenObj gets the handles to switch between them. TimerControl1, on the menu's tile,
    // keeps the time.
    Panel p = panel(world, canvas, "GiftBoxPanel", "GIFT BOX", {860, 1150}, kit::kGold);
    auto& box = p.root->addComponent<GiftOpenObj>();
    eng::Ref<GiftOpenObj> self(&box);
    box.CoinGen = &fountain;
    box.GifOpen = &giftSound(*p.root, "gift_open");
    box.GifBurst = &giftSound(*p.root, "coin_add");
    kit::image(world, "Box", *p.card, at({0.5f, 0.66f}, {0, 0}, {300, 300}), "gift", kit::kGold);
    eng::GameObject& prize = kit::rect(world, "Gift_Give", *p.card, at({0.5f, 0.4f}, {0, 0}, {500, 140}));
    // The amounts in this text and on the collect buttons below are fixed words and set no
    // payment. If what CollectClick() or Claim2X() pays changes, these texts must change with it.
    coinPrize(world, prize.transform(), "Prize", stretch(), "+200");
    box.Gift_Give = &prize.transform();
    eng::Text& timer = kit::label(world, "Timer", *p.card, at({0.5f, 0.4f}, {0, 0}, {600, 100}), "08:00:00", 80,
                                  kit::kCocoa);
    kit::label(world, "OpensIn", timer.transform(), at({0.5f, 1}, {0, 30}, {600, 60}), "OPENS IN", 40, kGrey);
    timer.gameObject().setActive(false);
    // The box gets the timer as an object to show or hide. Its text is handed to TimerControl1
    // further down, in the same list as the tile's label.
    box.TimerTxt = &timer.gameObject();
    eng::GameObject& before = kit::rect(world, "BeforeTime", *p.card, stretch());
    videoButton(world, before.transform(), "OpenNow", at({0.5f, 0}, {0, 200}, {520, 130}), "OPEN NOW", "GiftBox",
                "OpenEarly", [self] {
                    if (GiftOpenObj* b = self.get()) b->ClaimBefore();
                });
    before.setActive(false);
    box.BeforeTime_Items = &before;
    eng::GameObject& after = kit::rect(world, "AfterTime", *p.card, stretch());
    collectButtons(
        world, after.transform(), "COLLECT 200", "COLLECT 400", "GiftBox",
        [self] {
            if (GiftOpenObj* b = self.get()) b->CollectClick();
        },
        [self] {
            if (GiftOpenObj* b = self.get()) b->Claim2X();
        });
    after.setActive(false);
    box.AfterTime_Items = &after;
    closeButton(world, *p.card, [root = eng::Ref<eng::GameObject>(p.root)] { show(root.get(), false); });

    // The menu's button keeps the wait and shows what is left of it.
    eng::Ref<eng::GameObject> panelRoot(p.root);
    eng::Button& tile = menuTile(world, menu, "GiftBoxButton", {1, 0.5f}, {-120, 160}, "gift", kit::kGold, "08:00:00",
                                 [panelRoot] { show(panelRoot.get(), true); }, "GIFT BOX");
    auto& timerControl = tile.gameObject().addComponent<TimerControl1>();
    timerControl.PrefsName = "GiftBoxTime";
    timerControl.TimerText = {&tileLabel(tile), &timer};
    eng::Ref<eng::Text> tileText(&tileLabel(tile));
    // On finish the tile's label alone is changed here; the panel's timer text is left as it is.
    timerControl.OnTimerFinish.addListener([tileText] {
        if (eng::Text* t = tileText.get()) t->text = "OPEN!";
    });
    // This link comes last because the tile needs the panel's root for its tap, while the box
    // needs the timer component that sits on the tile.
    box._TimerControl1 = &timerControl;
    return box;
}

// --- Welcome back ---

WelcomeBack& welcomeBack(eng::World& world, eng::Transform& canvas, eng::GameObject& menu) {
    Panel p = panel(world, canvas, "WelcomeBackPanel", "WELCOME BACK!", {860, 1050}, kit::kMint);
    auto& gift = p.root->addComponent<WelcomeBack>();
    eng::Ref<WelcomeBack> self(&gift);
    gift.GifOpen = &giftSound(*p.root, "gift_open");
    gift.GifBurst = &giftSound(*p.root, "coin_add");
    kit::image(world, "Box", *p.card, at({0.5f, 0.7f}, {0, 0}, {300, 300}), "gift", kit::kMint);
    eng::GameObject& prize = kit::rect(world, "Gift_Give", *p.card, at({0.5f, 0.45f}, {0, 0}, {400, 110}));
    gift.GemTxt = &coinPrize(world, prize.transform(), "Prize", stretch(), "50");
    gift.Gift_Give = &prize.transform();
    // Despite its name, CoinGen is here a plain group of five coin pictures and no CoinsGenerator,
    // which is why this builder takes no fountain. The coins run from x = -220 to 220, alternating
    // between heights 170 and 200, and start hidden.
    eng::GameObject& coins = kit::rect(world, "Coins", *p.card, stretch());
    for (int i = 0; i < 5; ++i)
        kit::image(world, "Coin" + std::to_string(i), coins.transform(),
                   at({0.5f, 0.66f}, {-220.0f + 110 * i, (i % 2 ? 200.0f : 170.0f)}, {70, 70}), "coin", Color::white());
    coins.setActive(false);
    gift.CoinGen = &coins;
    eng::GameObject& buttons = kit::rect(world, "Buttons", *p.card, stretch());
    collectButtons(
        world, buttons.transform(), "COLLECT", "COLLECT x2", "WelcomeBack",
        [self] {
            if (WelcomeBack* g = self.get()) g->CollectClick();
        },
        [self] {
            if (WelcomeBack* g = self.get()) g->Claim2X();
        });
    buttons.setActive(false);
    gift.AllBtns = &buttons;

    // The wait lives on the canvas; when it is over the gift comes up over the menu.
    eng::GameObject& timerObject = kit::rect(world, "WelcomeBackTimer", canvas, at({0, 0}, {0, 0}, {1, 1}));
    auto& timer = timerObject.addComponent<DayControler>();
    timer.PrefsName = "WelcomeBackTime";
    timer.TotalTimeInHours = 12;
    gift._DayControler = &timer;
    eng::Ref<eng::GameObject> panelRoot(p.root), menuRoot(&menu);
    eng::Ref<DayControler> waiter(&timer);
    timer.OnTimerFinish.addListener([panelRoot, menuRoot, waiter] {
        // Raised while the scene is built too: the panel comes up at the first frame.
        if (DayControler* t = waiter.get())
            t->invoke("ShowWelcomeBack", 0, [panelRoot, menuRoot] {
                // The menu is tested when the delayed call runs, not when the wait ends. If the
                // menu is hidden at that moment, this call leaves the panel closed.
                if (menuRoot && menuRoot->activeInHierarchy()) show(panelRoot.get(), true);
            });
    });
    return gift;
}

// The coins that gifts pay fly to the menu's counter.
CoinsGenerator& giftFountain(eng::World& world, eng::Transform& canvas, eng::Transform& menu) {
    eng::GameObject& go = kit::rect(world, "GiftCoins", canvas, stretch());
    auto& fountain = go.addComponent<CoinsGenerator>();
    // The flying coin and the menu's coin bar must already exist under these names when this runs.
    // If either is missing, the matching field keeps its default.
    if (eng::Transform* coin = canvas.find("FlyingCoin")) fountain.coin1 = coin->gameObject().getComponent<MoveCoins>();
    if (eng::Transform* counter = menu.find("CoinBar")) fountain.endingPosition = counter;
    fountain.totalNumOfCoins = 8;
    // Sixteen entries are twice the eight coins set above, so raising one number calls for a look
    // at the other.
    fountain.PollingArray.resize(16);  // the pool's size
    return fountain;
}

// Keeps `object` just above the menu among the canvas's children, under the run's and the result screens.
void placeAboveMenu(eng::Transform& object, eng::GameObject& menu) {
    // With the menu at index 2 the object goes to index 3, and the siblings from there on move up
    // by one. Because the object was created after the menu, taking it out of its old place does
    // not shift the menu's index.
    object.setSiblingIndex(menu.transform().siblingIndex() + 1);
}

}  // namespace

// Needs s.canvas and s.menu to be set already, since both are dereferenced at once. It builds the
// panels and their menu tiles, links them through callbacks, and stores the controllers in s for
// the rest of the scene; those pointers refer to components that live in the world.
void buildGiftScreens(eng::World& world, Built& b, Screens& s) {
    (void)b;
    eng::Transform& canvas = *s.canvas;
    eng::GameObject& menu = *s.menu;
    // Built first so that every panel draws over it, and its coins over the panels.
    CoinsGenerator& fountain = giftFountain(world, canvas, menu.transform());

    SettingsParts settings = settingsPanel(world, canvas);
    s.settings = settings.panel;
    eng::Ref<SettingsPanel> settingsRef(settings.panel);
    // The tap keeps its own copy of the refresh callback and a reference to the panel, because the
    // local SettingsParts is gone by then. Captions are refreshed on each opening, so they match
    // the stored settings.
    eng::Button& settingsTile = menuTile(world, menu.transform(), "SettingsButton", {0, 1}, {120, -130}, "circle",
                                         kit::kSky, "SETTINGS", [settingsRef, refresh = settings.refresh] {
                                             if (SettingsPanel* p = settingsRef.get()) p->showSettings();
                                             refresh();
                                         });
    // A cream disc of 44 units over the 110-unit blue one turns the plain circle into a ring. It
    // is a child of the icon and moves with it.
    kit::image(world, "Hub", *settingsTile.transform().find("Icon"), at({0.5f, 0.5f}, {0, 0}, {44, 44}),
               "circle", kit::kCream);

    ChestBoxController& room = chestRoom(world, canvas, fountain);
    s.chestRoom = &room;
    // The room spends the keys of the track: it opens with a full bar of three.
    eng::Text& keyHint = kit::label(world, "KeyHint", menu.transform(), at({0, 0.5f}, {420, -80}, {420, 70}),
                                    "COLLECT 3 KEYS", 40, kit::kCocoa);
    keyHint.gameObject().setActive(false);
    eng::Ref<eng::GameObject> roomRoot(&room.gameObject());
    eng::Ref<eng::Text> hint(&keyHint);
    menuTile(world, menu.transform(), "ChestButton", {0, 0.5f}, {120, -80}, "key", kit::kGold, "CHESTS",
             [roomRoot, hint] {
                 GameManager* gm = GameManager::Instance();
                 // This only tests the number of keys and takes none. Fewer keys than a round
                 // needs, or no game manager at all, leads to the hint, which hides itself after
                 // two seconds.
                 if (gm && gm->Keys() >= ChestBoxController::kKeysPerRound) {
                     show(roomRoot.get(), true);
                 } else if (eng::Text* h = hint.get()) {
                     h->gameObject().setActive(true);
                     h->invoke("Hide", 2, [h] { h->gameObject().setActive(false); });
                 }
             });

    DailyReward& daily = dailyRewards(world, canvas);
    s.dailyReward = &daily;
    eng::Ref<DailyReward> dailyRef(&daily);
    menuTile(world, menu.transform(), "DailyButton", {0, 0.5f}, {120, 160}, "star", kit::kGold, "DAILY", [dailyRef] {
        if (DailyReward* d = dailyRef.get()) {
            d->gameObject().setActive(true);
            d->SetupRewards();  // what was taken since the panel was last shown
        }
    });

    // The order of these steps matters: the button's tap needs the popup's root, and the popup's
    // own buttons need the gift component on that button. So the panel comes first, then the
    // button, and the wiring between them last.
    Panel popupPanel = panel(world, canvas, "RandomGiftPopup", "SURPRISE GIFT", {860, 1150}, kit::kPink);
    RandomGiftPopup& popup = randomGiftPopup(world, popupPanel);
    RandomGift& gift = randomGift(world, canvas, menu, *popupPanel.root, fountain);
    wireRandomGift(world, popupPanel, gift, popup);
    // The parent is the corner object, which is the canvas's child. Moving the tile itself would
    // only reorder it inside its corner.
    placeAboveMenu(*gift.transform().parent(), menu);
    s.randomGift = &gift;
    s.randomGiftPopup = &popup;
    // This is the tile's own rectangle and not the corner's, because the tile is the one resting
    // at x = 0.
    s.randomGiftButton = gift.getComponent<eng::RectTransform>();

    s.giftBox = &giftBox(world, canvas, menu.transform(), fountain);
    s.welcomeBack = &welcomeBack(world, canvas, menu);
    // The fountain had to be built early because the chest room, the random gift and the gift box
    // take a reference to it. Moving it to the end of the canvas now makes it draw above the
    // panels created since; a panel added after this line would cover it.
    fountain.transform().setAsLastSibling();
}

}  // namespace game

// The gift box and the welcome-back gift on their wall-clock waits: what each
// pays, and a table of clock values (forward, back, far future, far past,
// garbage in the store) that must never crash, pay twice or lock a wait for good.
#include <gtest/gtest.h>

#include <functional>

#include "engine/sound/AudioSource.h"
#include "game/data/GameData.h"
#include "game/meta/DayControler.h"
#include "game/meta/GiftOpenObj.h"
#include "game/meta/TimerControl1.h"
#include "game/meta/WelcomeBack.h"
#include "tests/game/meta/GiftFixture.h"

using game::GameData;
using game::GiftOpenObj;
using game::TimerControl1;
using gifttest::GiftTest;

namespace {

constexpr const char* kKey = "GiftBoxTime";
constexpr int kEightHours = 8 * 3600;

struct GiftBoxScene : GiftTest {
    eng::GameObject* button = nullptr;  // holds the wait, as the menu's button does
    TimerControl1* timer = nullptr;
    eng::GameObject* panel = nullptr;
    GiftOpenObj* box = nullptr;
    eng::GameObject* before = nullptr;
    eng::GameObject* after = nullptr;

    // A scene load: the wait reads the store afresh; the panel starts hidden.
    void load() {
        if (button) world.destroy(*button);
        if (panel) world.destroy(*panel);
        world.step(1.0f / 60);
        TimerControl1::ResetStatics();
        button = &world.createObject("GiftBoxButton");
        button->setActive(false);
        timer = &button->addComponent<TimerControl1>();
        timer->PrefsName = kKey;  // set before the object wakes
        button->setActive(true);
        panel = &world.createObject("GiftBoxPanel");
        panel->setActive(false);
        box = &panel->addComponent<GiftOpenObj>();
        before = &world.createObject("BeforeTime", &panel->transform());
        after = &world.createObject("AfterTime", &panel->transform());
        box->BeforeTime_Items = before;
        box->AfterTime_Items = after;
        box->TimerTxt = &world.createObject("Timer", &panel->transform());
        box->Gift_Give = &world.createObject("Gift", &panel->transform()).transform();
        box->_TimerControl1 = timer;
    }
    // Opens the panel and, when the box opens by itself, waits for its collect buttons.
    void open() {
        panel->setActive(true);
        runFor(2.5);
    }
};

}  // namespace

TEST_F(GiftBoxScene, AReadyBoxOpensByItselfAndPaysOnceThenWaitsAgain) {
    store().setString(kKey, momentAgo(kEightHours));
    load();
    ASSERT_TRUE(TimerControl1::GiftTimeComplete);
    open();
    EXPECT_TRUE(after->activeSelf());
    EXPECT_FALSE(before->activeSelf());
    box->CollectClick();
    box->CollectClick();  // a second tap on the same opening
    EXPECT_EQ(GameData::Coins(), 200);
    EXPECT_FALSE(TimerControl1::GiftTimeComplete);
    EXPECT_EQ(timer->TimeLeft(), kEightHours - 1);
    runFor(GiftOpenObj::kCloseSeconds + 0.1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(GiftBoxScene, WhileWaitingItOffersToOpenEarlyAndTheVideoPaysDouble) {
    load();  // a fresh install: a full wait
    open();
    EXPECT_TRUE(before->activeSelf());
    EXPECT_FALSE(after->activeSelf());
    box->ClaimBefore();
    runFor(2.5);
    ASSERT_TRUE(after->activeSelf());
    box->Claim2X();
    box->CollectClick();
    EXPECT_EQ(GameData::Coins(), 400);
}

TEST_F(GiftBoxScene, WithTheSoundOffTheBoxsSourcesStaySilentWhileThePanelExists) {
    store().setString(kKey, momentAgo(kEightHours));
    load();
    box->GifOpen = &panel->addComponent<eng::AudioSource>();
    box->GifBurst = &panel->addComponent<eng::AudioSource>();
    GameData::SetSoundVolume(0);
    open();
    EXPECT_EQ(box->GifOpen->volume, 0.0f);
    EXPECT_EQ(box->GifBurst->volume, 0.0f);
    // Switched back on, the same panel opened again stays silent: the scaling is kept.
    GameData::SetSoundVolume(1);
    panel->setActive(false);
    open();
    EXPECT_TRUE(after->activeSelf());
    EXPECT_EQ(box->GifOpen->volume, 0.0f);
}

// The device clock or the store holding any of these: the next opening pays at
// most once, and the wait is over at the latest a full wait after the clock is right.
TEST_F(GiftBoxScene, NoClockValueCrashesPaysTwiceOrLocksTheWait) {
    struct Row {
        const char* name;
        std::function<void(GiftBoxScene&)> before;  // what happens to the clock or the store
        bool readyAtLoad;
    } rows[] = {
        {"forward nine hours", [](GiftBoxScene& s) { s.clock.advance(9 * 3600); }, true},
        {"back three hours", [](GiftBoxScene& s) { s.clock.advance(-3 * 3600); }, false},
        {"far future", [](GiftBoxScene& s) { s.clock.now = {9999, 12, 31, 23, 59, 59}; }, true},
        {"far past", [](GiftBoxScene& s) { s.clock.now = {1, 1, 1, 0, 0, 0}; }, false},
        {"beyond the calendar", [](GiftBoxScene& s) { s.clock.now = {40000, 13, 40, 25, 61, 61}; }, true},
        {"garbage in the store", [](GiftBoxScene& s) { s.store().setString(kKey, "soon"); }, true},
        {"a number that is no moment", [](GiftBoxScene& s) { s.store().setString(kKey, "42"); }, true},
        {"the moment far ahead", [](GiftBoxScene& s) { s.store().setString(kKey, s.momentAgo(-50LL * 365 * 86400)); },
         false},
        {"all bits set", [](GiftBoxScene& s) { s.store().setString(kKey, "-1"); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store().deleteAll();
        clock.now = {2026, 6, 15, 12, 0, 0};
        load();  // the wait starts now
        row.before(*this);
        load();
        EXPECT_EQ(TimerControl1::GiftTimeComplete, row.readyAtLoad);
        EXPECT_LE(timer->TimeLeft(), kEightHours - 1);
        if (row.readyAtLoad) {
            open();
            box->CollectClick();
            box->Claim2X();
            EXPECT_EQ(GameData::Coins(), 200);
            load();
            EXPECT_FALSE(TimerControl1::GiftTimeComplete) << "a claimed box waits again";
        }
        // Put right, the clock ends the wait a full wait later at most.
        clock.now = {2026, 6, 15, 12, 0, 0};
        load();
        clock.advance(kEightHours);
        load();
        EXPECT_TRUE(TimerControl1::GiftTimeComplete) << "the wait is locked";
        GameData::SetCoins(0);
    }
}

// --- Welcome back ---

namespace {

struct WelcomeScene : GiftTest {
    eng::GameObject* panel = nullptr;
    game::WelcomeBack* gift = nullptr;
    eng::Text* amount = nullptr;
    game::DayControler* timer = nullptr;

    void build() {
        eng::GameObject& holder = world.createObject("WelcomeBackTimer");
        holder.setActive(false);
        timer = &holder.addComponent<game::DayControler>();
        timer->PrefsName = "WelcomeBackTime";
        holder.setActive(true);
        panel = &world.createObject("WelcomeBackPanel");
        panel->setActive(false);
        gift = &panel->addComponent<game::WelcomeBack>();
        amount = &world.createObject("Amount", &panel->transform()).addComponent<eng::Text>();
        gift->GemTxt = amount;
        gift->AllBtns = &world.createObject("Buttons", &panel->transform());
        gift->_DayControler = timer;
    }
    // One visit: the panel comes up, its buttons appear, `collect` is tapped twice, it closes.
    int visit(void (game::WelcomeBack::*collect)()) {
        const int before = GameData::Coins();
        panel->setActive(true);
        runFor(2.5);
        EXPECT_TRUE(gift->AllBtns->activeSelf());
        (gift->*collect)();
        (gift->*collect)();
        runFor(game::WelcomeBack::kCloseSeconds + 0.1);
        EXPECT_FALSE(panel->activeSelf());
        return GameData::Coins() - before;
    }
};

}  // namespace

TEST_F(WelcomeScene, EachVisitShowsFiftyMoreAndCreditsWhatItShows) {
    build();
    EXPECT_EQ(visit(&game::WelcomeBack::CollectClick), 50);
    EXPECT_EQ(visit(&game::WelcomeBack::CollectClick), 100);
    panel->setActive(true);
    EXPECT_EQ(amount->text, "150");  // the third visit
    panel->setActive(false);
    EXPECT_EQ(visit(&game::WelcomeBack::Claim2X), 300);
    EXPECT_EQ(store().getInt("WelcomeCounter"), 4);
}

TEST_F(WelcomeScene, ClosingRestartsTheWaitAndADamagedCounterStillShowsOneVisit) {
    build();
    clock.advance(30 * 3600);
    store().setInt("WelcomeCounter", -4);
    visit(&game::WelcomeBack::CollectClick);
    EXPECT_EQ(GameData::Coins(), 50);
    EXPECT_TRUE(timer->StartTimer) << "a new wait starts when the gift closes";
    EXPECT_EQ(timer->TimeLeft(), 8 * 3600 - 1);
}

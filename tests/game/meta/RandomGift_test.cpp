/*
 * Drives the random gift's countdown in game time, from the stored hours, minutes and seconds to
 * the moment the gift is ready, collected and counted anew. build() puts a button with its labels
 * next to a GameManager that never wakes but carries the amount and the ready flag. Tests that set
 * a starting count write it to the store before build(), and a first frame then brings it to the
 * label. The last two tests cover the popup that draws the amount and reveals the reward.
 */
#include "game/meta/RandomGift.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/meta/RandomGiftPopup.h"
#include "tests/game/meta/GiftFixture.h"

using game::GameData;
using game::RandomGift;
using game::RandomGiftPopup;

namespace {

struct GiftButton : gifttest::GiftTest {
    game::GameManager* manager = nullptr;
    RandomGift* gift = nullptr;
    eng::Text* timer = nullptr;
    eng::Text* ready = nullptr;
    eng::GameObject* shine = nullptr;

    void SetUp() override {
        GiftTest::SetUp();
        game::GameManager::ResetStatics();
    }
    void build(bool test = false) {
        // A test may call build() again for a second button. The manager is kept unless the test
        // has destroyed it and cleared the pointer.
        if (!manager) {
            eng::GameObject& hub = world.createObject("GameManager");
            hub.setActive(false);
            manager = &hub.addComponent<game::GameManager>();  // not woken: it would set up a level
        }
        eng::GameObject& button = world.createObject("RandomGiftButton");
        gift = &button.addComponent<RandomGift>();
        gift->Test = test;
        timer = &world.createObject("Timer", &button.transform()).addComponent<eng::Text>();
        ready = &world.createObject("Ready", &button.transform()).addComponent<eng::Text>();
        ready->gameObject().setActive(false);
        shine = &world.createObject("Shine", &button.transform());
        shine->setActive(false);
        gift->Timertxt = timer;
        gift->ReadyTxt = ready;
        gift->shine = shine;
    }
    // Whole ticks of game time, in quarter-second frames.
    void ticks(int count) { runFor(count, 0.25f); }
};

}  // namespace

// The first tick borrows a minute and shows it as 60 seconds, so a minute runs from 60 down to 1:
// tick 60 shows 4:59:1 and tick 61 shows 4:58:60.
TEST_F(GiftButton, AFreshInstallCountsDownFromFiveHoursOneSecondAtATime) {
    build();
    world.step(1.0f / 60);
    EXPECT_EQ(timer->text, "5:0:0");
    struct Row {
        int ticks;  // since the start
        const char* shown;
    } rows[] = {{1, "4:59:60"}, {60, "4:59:1"}, {61, "4:58:60"}, {121, "4:57:60"}};
    int done = 0;
    for (const Row& row : rows) {
        ticks(row.ticks - done);
        done = row.ticks;
        EXPECT_EQ(timer->text, row.shown) << row.ticks;
    }
    // The running count is written to the store as it goes, which is what lets a later start
    // resume it.
    EXPECT_EQ(store().getInt("Seconds"), 60);
    EXPECT_FALSE(RandomGift::RandomGiftAvailable());
}

TEST_F(GiftButton, TheGiftArrivesAfter14161TicksAndAQuitResumesWhereItStopped) {
    store().setInt("Hours", 2);
    store().setInt("Minutes", 10);
    store().setInt("Seconds", 5);
    build();
    world.step(1.0f / 60);
    EXPECT_EQ(timer->text, "2:10:5");

    store().setInt("Hours", 5);
    store().setInt("Minutes", 0);
    store().setInt("Seconds", 0);
    // The old button has to be gone before the next one is built, or two would count on the same
    // stored keys.
    world.destroy(gift->gameObject());
    world.step(1.0f / 60);
    build();
    world.step(1.0f / 60);
    // 14161 is 236 minutes of 60 ticks plus one, fewer than the 18000 seconds of five clock hours.
    // The two checks sit on either side of the last tick.
    ticks(14160);
    EXPECT_FALSE(RandomGift::RandomGiftAvailable());
    ticks(1);
    world.step(1.0f / 60);
    EXPECT_TRUE(RandomGift::RandomGiftAvailable());
    EXPECT_TRUE(manager->isRandomRewardAvailable);
    EXPECT_TRUE(shine->activeSelf());
    EXPECT_TRUE(ready->gameObject().activeSelf());
    EXPECT_FALSE(timer->gameObject().activeSelf());
}

TEST_F(GiftButton, CollectingPaysTheDrawnAmountOnceAndStartsANewCount) {
    build(/*test=*/true);
    world.step(1.0f / 60);
    ASSERT_TRUE(RandomGift::RandomGiftAvailable()) << "a test gift is ready at once";
    manager->randomRewardAmount = 150;
    gift->CollectGift2x();
    gift->CollectGift();  // taken already
    EXPECT_EQ(GameData::Coins(), 300);
    // Test makes a gift ready at once, so it is switched off before the frames in which the new
    // count has to show.
    gift->Test = false;
    world.runFrames(2);
    EXPECT_EQ(timer->text, "5:0:0");
    EXPECT_FALSE(shine->activeSelf());
    EXPECT_TRUE(timer->gameObject().activeSelf());
}

// Stored values are pulled into range on load: 99999 hours become 5, 5000 minutes 60 and -7
// seconds 0. A count that comes out as zero makes the gift ready at once, as -3 hours does.
TEST_F(GiftButton, ADamagedStoreNeverWaitsLongerThanAFreshCount) {
    struct Row {
        int hours, minutes, seconds, collected;
        bool readyAtOnce;
        const char* shown;
    } rows[] = {
        {99999, 5000, -7, 0, false, "5:60:0"},
        {-3, 0, 0, 0, true, "0:0:0"},
        {0, 0, 0, 7, true, "0:0:0"},  // an odd flag is no waiting gift
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hours);
        store().deleteAll();
        store().setInt("Hours", row.hours);
        store().setInt("Minutes", row.minutes);
        store().setInt("Seconds", row.seconds);
        store().setInt(RandomGift::kAvailableKey, row.collected);
        build();
        world.step(1.0f / 60);
        EXPECT_EQ(timer->text, row.shown);
        EXPECT_EQ(RandomGift::RandomGiftAvailable(), row.readyAtOnce);
        world.destroy(gift->gameObject());
        world.destroy(manager->gameObject());
        // Cleared so that the next row's build() makes a new manager instead of using one the last
        // row has marked.
        manager = nullptr;
        world.step(1.0f / 60);
        game::GameManager::ResetStatics();
    }
}

TEST_F(GiftButton, ThePopupDrawsMultiplesOfFiftyFromOneHundredToFourHundredFifty) {
    build();
    eng::GameObject& go = world.createObject("Popup");
    go.setActive(false);
    auto& popup = go.addComponent<RandomGiftPopup>();
    popup.minAmount = 100;
    popup.maxAmount = 500;
    popup.MultipleOf = 50;
    std::set<int> seen;
    // The upper bound is not drawn: 450 is the last step below 500. With eight values, 400 draws
    // make missing one of them practically impossible.
    for (int i = 0; i < 400; ++i) seen.insert(popup.RandomReward());
    EXPECT_EQ(seen, (std::set<int>{100, 150, 200, 250, 300, 350, 400, 450}));
    popup.MultipleOf = 0;  // a step of 0 still draws, one coin at a time
    EXPECT_GE(popup.RandomReward(), 100);
}

TEST_F(GiftButton, APopupOpenedBeforeTimeUnwrapsTheGiftWhenTheCountEnds) {
    build();
    eng::GameObject& go = world.createObject("Popup");
    go.setActive(false);
    auto& popup = go.addComponent<RandomGiftPopup>();
    popup.reward = &world.createObject("Reward", &go.transform());
    popup.closeButton = &world.createObject("Close", &go.transform());
    popup.amount = &world.createObject("Amount", &go.transform()).addComponent<eng::Text>();
    go.setActive(true);
    EXPECT_EQ(popup.amount->text, std::to_string(manager->randomRewardAmount)) << "the drawn amount is the one paid";
    EXPECT_TRUE(popup.closeButton->activeSelf());
    EXPECT_FALSE(popup.reward->activeSelf());
    gift->SetTimer(0, 0, 0);  // the video before time ends the count
    // Slightly more than one tick, because the count of zero is only noticed when the next tick
    // comes.
    runFor(1.1);
    EXPECT_TRUE(RandomGift::RandomGiftAvailable());
    runFor(RandomGiftPopup::kRevealSeconds + 0.1);
    EXPECT_TRUE(popup.reward->activeSelf());
}

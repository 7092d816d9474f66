#include "game/meta/ShopSystem.h"

#include <gtest/gtest.h>

#include "game/cakes/CupProperties.h"
#include "game/meta/MetaModule.h"
#include "tests/game/meta/ShopScene.h"

using game::BuyState;
using game::GameData;

namespace {

class ShopSystemTest : public shoptest::ShopScene {};

constexpr int kHands = 0, kJewellery = 1, kShells = 2;

}  // namespace

TEST_F(ShopSystemTest, AFreshInstallSelectsItemZeroOfEveryTabAndOwnsOnlyTheFreeItems) {
    // Item 0 of the shells starts locked here: it is still the selection, whatever its state.
    tabs[kShells][0] = {BuyState::Video};
    build();
    open();
    EXPECT_EQ(states(kHands), (std::vector<BuyState>{BuyState::Selected, BuyState::Coins, BuyState::Video}));
    EXPECT_EQ(states(kJewellery), (std::vector<BuyState>{BuyState::Selected, BuyState::Coins}));
    EXPECT_EQ(states(kShells), (std::vector<BuyState>{BuyState::Selected, BuyState::Video}));
    EXPECT_EQ(upgradesRaised, 3);  // one per category
    EXPECT_EQ(prefs().getInt("Hands 0", 0), 1);
    EXPECT_EQ(prefs().getInt("Jewellery 0", 0), 1);
    EXPECT_FALSE(prefs().hasKey("Shells 0"));  // selected, but never bought
    EXPECT_FALSE(prefs().hasKey("Hands 1"));
    EXPECT_EQ(prefs().getInt("HandsSlected", -1), 0);
    EXPECT_EQ(button(kHands, 1).Coins->text, "300");
    EXPECT_EQ(button(kHands, 2).Icons[0]->sprite, "sprite2");
    EXPECT_TRUE(fakes.analytics.events.empty());
    // Every opening raises it again.
    close();
    open();
    EXPECT_EQ(upgradesRaised, 6);
}

TEST_F(ShopSystemTest, EachStateShowsItsLookAndItsBuyButton) {
    struct Row {
        BuyState state;
        bool locked, unlocked, selected, coinsBtn, videoBtn;
    };
    // Unlocked and Selected leave the buy buttons as they were: here both start on.
    const Row rows[] = {
        {BuyState::Unlocked, false, true, false, true, true},
        {BuyState::Selected, false, false, true, true, true},
        {BuyState::Coins, true, false, false, true, false},
        {BuyState::Video, true, false, false, false, true},
    };
    build();
    game::ShopBtn& b = button(kHands, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(enumNames(row.state).nameOf(int(row.state)));
        b.coinsBtn->setActive(true);
        b.VideoBtn->setActive(true);
        b.state = row.state;
        b.Refresh();
        EXPECT_EQ(b.Locked->activeSelf(), row.locked);
        EXPECT_EQ(b.Unlocked->activeSelf(), row.unlocked);
        EXPECT_EQ(b.Selected->activeSelf(), row.selected);
        EXPECT_EQ(b.coinsBtn->activeSelf(), row.coinsBtn);
        EXPECT_EQ(b.VideoBtn->activeSelf(), row.videoBtn);
    }
}

TEST_F(ShopSystemTest, BuyingWithExactlyThePriceSpendsEverythingAndSelectsTheItem) {
    build();
    open();
    GameData::SetCoins(300);
    upgradesRaised = 0;
    button(kHands, 1).BuyBtn();
    EXPECT_EQ(GameData::Coins(), 0);
    EXPECT_EQ(states(kHands), (std::vector<BuyState>{BuyState::Unlocked, BuyState::Selected, BuyState::Video}));
    EXPECT_TRUE(button(kHands, 0).Unlocked->activeSelf());  // the whole tab was redrawn
    EXPECT_TRUE(button(kHands, 1).Selected->activeSelf());
    EXPECT_EQ(prefs().getInt("Hands 1", 0), 1);
    EXPECT_EQ(prefs().getInt("HandsSlected", -1), 1);
    EXPECT_EQ(upgradesRaised, 1);
    EXPECT_EQ(fakes.analytics.lines(), (std::vector<std::string>{"Extras Shop Hands 1"}));
    EXPECT_FALSE(noticeShown());

    // The next opening finds it owned and still selected.
    close();
    open();
    EXPECT_EQ(states(kHands), (std::vector<BuyState>{BuyState::Unlocked, BuyState::Selected, BuyState::Video}));
    // Pressing the selected item does nothing.
    upgradesRaised = 0;
    button(kHands, 1).BuyBtn();
    EXPECT_EQ(upgradesRaised, 0);
    // Pressing an owned one selects it back, for free.
    button(kHands, 0).BuyBtn();
    EXPECT_EQ(states(kHands), (std::vector<BuyState>{BuyState::Selected, BuyState::Unlocked, BuyState::Video}));
    EXPECT_EQ(prefs().getInt("HandsSlected", -1), 0);
    EXPECT_EQ(upgradesRaised, 1);
}

TEST_F(ShopSystemTest, TooFewCoinsShowTheNoticeOnceForTwoSecondsFromTheFirstPress) {
    build();
    open();
    GameData::SetCoins(299);
    upgradesRaised = 0;
    button(kHands, 1).BuyBtn();
    EXPECT_TRUE(noticeShown());
    runFor(1.0);
    button(kHands, 1).BuyBtn();  // while it shows: nothing, and the timer is not restarted
    EXPECT_TRUE(noticeShown());
    runFor(0.95);
    EXPECT_TRUE(noticeShown());  // 1.95 s after the first press
    runFor(0.1);
    EXPECT_FALSE(noticeShown());  // 2.05 s
    EXPECT_EQ(GameData::Coins(), 299);
    EXPECT_EQ(state(kHands, 1), BuyState::Coins);
    EXPECT_EQ(upgradesRaised, 0);
    EXPECT_TRUE(fakes.analytics.events.empty());
    // Once gone, a new press shows it again.
    button(kHands, 1).BuyBtn();
    EXPECT_TRUE(noticeShown());
}

TEST_F(ShopSystemTest, ClosingTheShopWhileTheNoticeShowsHidesIt) {
    build();
    open();
    button(kHands, 1).BuyBtn();
    ASSERT_TRUE(noticeShown());
    close();  // its timer ends with the panel
    runFor(3);
    open();
    EXPECT_FALSE(noticeShown());
    button(kHands, 1).BuyBtn();  // and the next press is answered
    EXPECT_TRUE(noticeShown());
}

TEST_F(ShopSystemTest, AVideoItemIsUnlockedAFifthOfASecondAfterTheVideoEnds) {
    build();
    open();
    upgradesRaised = 0;
    button(kHands, 2).BuyBtn();
    EXPECT_EQ(fakes.ads.calls, (std::vector<std::string>{"ShowRewarded Shop_Hands_2"}));
    fakes.ads.grantRewards();
    runFor(0.15);
    EXPECT_EQ(state(kHands, 2), BuyState::Video);
    runFor(0.1);
    EXPECT_EQ(states(kHands), (std::vector<BuyState>{BuyState::Unlocked, BuyState::Coins, BuyState::Selected}));
    EXPECT_EQ(prefs().getInt("Hands 2", 0), 1);
    EXPECT_EQ(upgradesRaised, 1);
    EXPECT_EQ(fakes.analytics.lines(), (std::vector<std::string>{"Extras Shop Hands 2"}));

    // A video closed early changes nothing.
    button(kShells, 1).BuyBtn();
    fakes.ads.dropRewards();
    runFor(1);
    EXPECT_EQ(state(kShells, 1), BuyState::Video);
    EXPECT_FALSE(prefs().hasKey("Shells 1"));
}

TEST_F(ShopSystemTest, AVideoItemOwnedInTheStoreShowsAsOwned) {
    prefs().setInt("Hands 2", 1);
    build();
    open();
    EXPECT_EQ(state(kHands, 2), BuyState::Unlocked);
    EXPECT_FALSE(button(kHands, 2).Locked->activeSelf());
    EXPECT_TRUE(button(kHands, 2).Unlocked->activeSelf());
    button(kHands, 2).BuyBtn();  // selects it, no video
    EXPECT_TRUE(fakes.ads.calls.empty());
    EXPECT_EQ(state(kHands, 2), BuyState::Selected);
}

TEST_F(ShopSystemTest, AStoredSelectionThatIsNoItemOfTheTabFallsBackToItemZero) {
    for (int stored : {3, 99, -1}) {
        SCOPED_TRACE(stored);
        prefs().setInt("HandsSlected", stored);
        build();
        EXPECT_EQ(game::ShopSystem::Selection(game::Category::Hands), 0);  // before the shop ever opens
        open();
        EXPECT_EQ(states(kHands), (std::vector<BuyState>{BuyState::Selected, BuyState::Coins, BuyState::Video}));
        EXPECT_EQ(prefs().getInt("HandsSlected", -1), 0);
        panel->transform().gameObject().setActive(false);
        world.destroy(*panel);
        frame();
        game::ShopSystem::ResetStatics();
    }
}

TEST_F(ShopSystemTest, TheCakesCoverFollowsTheShopsSelection) {
    eng::ComponentRegistry registry;
    game::registerMetaComponents(registry);  // installs the cakes' reader
    ASSERT_NE(game::CupProperties::ShellsSelection, nullptr);
    prefs().setInt("ShellsSlected", 1);
    EXPECT_EQ(game::CupProperties::ShellsSelection(), 1);  // no shop yet: the store
    prefs().setInt("ShellsSlected", 7);
    EXPECT_EQ(game::CupProperties::ShellsSelection(), 7);
    build();
    EXPECT_EQ(game::CupProperties::ShellsSelection(), 0);  // the shop has two covers: 7 is none of them
}

/*
 * Checks what an upgrade row shows and what a press on it does, for coins and for a video. The
 * fixture builds the panel inactive, so a test can store levels and coins first and then show it,
 * which draws the rows. Purchases go through BuyBtn, and their effects are read back from
 * GameData, the stored preferences, the row's widgets and the fake ad and analytics services.
 */
#include "game/meta/Upgrading.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "tests/game/services/Fakes.h"

using game::GameData;

namespace {

// The panel with two rows, "Oven" and "Mixer", each with its widgets as plain objects.
class UpgradingTest : public ::testing::Test {
protected:
    eng::World world;
    game::testing::ServiceFakes fakes;
    game::Upgrading* panel = nullptr;

    // Coins are reached through static calls and would otherwise carry over from one test to the
    // next.
    void SetUp() override { GameData::ResetRunState(); }
    void TearDown() override { GameData::ResetRunState(); }

    void build() {
        eng::GameObject& o = world.createObject("Upgrading");
        o.setActive(false);
        panel = &o.addComponent<game::Upgrading>();
        for (const char* name : {"Oven", "Mixer"}) {
            eng::GameObject& row = world.createObject(name, &o.transform());
            game::UpgradeThing thing;
            thing.Name = name;
            thing.btn = &row;
            thing.lvl = &world.createObject("Level", &row.transform()).addComponent<eng::Text>();
            thing.Coins = &world.createObject("Price", &row.transform()).addComponent<eng::Text>();
            thing.coinsBtn = &world.createObject("CoinsButton", &row.transform());
            thing.VideoBtn = &world.createObject("VideoButton", &row.transform());
            // The list gets a copy of the local struct, whose pointers lead to objects owned by
            // the world.
            panel->UpgradeButtons.push_back(thing);
        }
    }
    void show() { panel->gameObject().setActive(true); }
    const game::UpgradeThing& row(int i) { return panel->UpgradeButtons[i]; }
    // "Lvl.1 1000 coins" or "Lvl.2 2000 video": what the row shows.
    std::string looks(int i) {
        // A row should have exactly one of the two buttons active. The text "both?" also comes out
        // when neither is, so either mistake fails the comparison.
        const bool coins = row(i).coinsBtn->activeSelf(), video = row(i).VideoBtn->activeSelf();
        return row(i).lvl->text + " " + row(i).Coins->text + (coins && !video ? " coins" : !coins && video ? " video" : " both?");
    }
};

}  // namespace

TEST_F(UpgradingTest, TheFirstLevelUpIsForCoinsFromAThousandAndEveryLaterOneForAVideo) {
    struct Row {
        int level;  // stored; 0 = never written
        int coins;
        const char* shown;
    };
    // The price is the level times 1000, so level 7 shows 7000. Coins are offered at level 1 with
    // at least 1000 in hand: 999 still gives the video, and at level 2 even a million does not
    // bring the coin button back.
    const Row rows[] = {
        {0, 0, "Lvl.1 1000 video"},       {0, 999, "Lvl.1 1000 video"},  {0, 1000, "Lvl.1 1000 coins"},
        {1, 5000, "Lvl.1 1000 coins"},    {2, 1999, "Lvl.2 2000 video"}, {2, 1000000, "Lvl.2 2000 video"},
        {7, 0, "Lvl.7 7000 video"},
    };
    build();
    for (const Row& r : rows) {  // the fresh-install rows come first: nothing is stored yet
        SCOPED_TRACE(std::to_string(r.level) + " / " + std::to_string(r.coins));
        // Hidden first so that show() is a real change from inactive to active; on a panel already
        // showing it would redraw nothing.
        panel->gameObject().setActive(false);
        if (r.level) world.prefs().setInt("UpgradeOven", r.level);
        GameData::SetCoins(r.coins);
        show();  // each showing redraws
        EXPECT_EQ(looks(0), r.shown);
    }
}

TEST_F(UpgradingTest, BuyingWithExactlyAThousandSpendsItAllAndRedrawsEveryRow) {
    GameData::SetCoins(1000);
    build();
    show();
    ASSERT_EQ(looks(1), "Lvl.1 1000 coins");
    panel->BuyBtn(0);
    EXPECT_EQ(GameData::Coins(), 0);
    // A level never written counts as 1, so the first purchase stores 2.
    EXPECT_EQ(world.prefs().getInt("UpgradeOven", 0), 2);
    EXPECT_EQ(looks(0), "Lvl.2 2000 video");
    EXPECT_EQ(looks(1), "Lvl.1 1000 video");  // the other row can no longer be paid for
    EXPECT_TRUE(fakes.ads.calls.empty());
    EXPECT_EQ(fakes.analytics.lines(), (std::vector<std::string>{"GameData Upgrade Oven Coins"}));
}

TEST_F(UpgradingTest, PastTheFirstLevelOrShortOfCoinsARowAsksForAVideo) {
    world.prefs().setInt("UpgradeOven", 2);
    GameData::SetCoins(50000);
    build();
    show();
    // Level 2 asks for a video in spite of 50000 coins, and the request stays open until the fake
    // drops or grants it.
    panel->BuyBtn(0);
    panel->BuyBtn(1);  // level 1 with the coins: bought at once
    EXPECT_EQ(fakes.ads.calls, (std::vector<std::string>{"ShowRewarded MenuUpgrade_Oven"}));
    EXPECT_EQ(GameData::Coins(), 49000);

    // A video closed early changes nothing.
    fakes.ads.dropRewards();
    EXPECT_EQ(looks(0), "Lvl.2 2000 video");
    // Watched to its end: one level more, coins untouched.
    panel->BuyBtn(0);
    // Runs the pending reward, which takes the row from level 2 to 3 and its price to 3000.
    fakes.ads.grantRewards();
    EXPECT_EQ(looks(0), "Lvl.3 3000 video");
    EXPECT_EQ(GameData::Coins(), 49000);
    // Lines are logged when an upgrade is carried out, not when it is asked for: Mixer comes first
    // although Oven was pressed first, and the dropped video left no line.
    EXPECT_EQ(fakes.analytics.lines(),
              (std::vector<std::string>{"GameData Upgrade Mixer Coins", "GameData Upgrade Oven Video"}));
}

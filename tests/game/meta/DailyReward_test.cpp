/*
 * Drives a seven-day reward calendar through set-up, claims and changes of date. Opening the panel
 * starts a delayed set-up that opens or locks the tiles from stored values; a claim then pays
 * coins, marks tiles collected and stores the date. Whether a claim is allowed depends on that
 * stored date against the fixture's clock, so the tests move the clock or write the date
 * themselves. World time and calendar time are separate: running the world passes the delays,
 * while only the clock changes the day.
 */
#include "game/meta/DailyReward.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "tests/game/meta/GiftFixture.h"

using game::DailyReward;
using game::GameData;
using game::RewardDay;

namespace {

// All seven amounts differ, so the coins paid tell which day was rewarded.
constexpr int kAmounts[7] = {100, 150, 200, 250, 300, 400, 600};

struct Calendar : gifttest::GiftTest {
    eng::GameObject* panel = nullptr;
    DailyReward* daily = nullptr;
    std::vector<RewardDay*> tiles;

    void build() {
        panel = &world.createObject("DailyRewardPanel");
        // Keeps the set-up from starting before the days, the tiles and the stored values are
        // ready.
        panel->setActive(false);
        daily = &panel->addComponent<DailyReward>();
        for (int i = 0; i < 7; ++i) {
            daily->Days.push_back({i + 1, "coin", kAmounts[i]});
            eng::GameObject& face = world.createObject("Day" + std::to_string(i + 1), &panel->transform());
            RewardDay& tile = face.addComponent<RewardDay>();
            tile.button = &face.addComponent<eng::Button>();
            tile.day_txt = &world.createObject("DayText", &face.transform()).addComponent<eng::Text>();
            tile.Lock = &world.createObject("Lock", &face.transform());
            tile.reward = &world.createObject("Reward", &face.transform());
            tile.CollectedImage = &world.createObject("Collected", &face.transform());
            tiles.push_back(&tile);
        }
        daily->ClaimButton = &world.createObject("Claim", &panel->transform()).addComponent<eng::Button>();
    }
    void openAndSetUp() {
        panel->setActive(true);
        // The small margin carries the world past the delay, so the set-up has run when this
        // returns.
        runFor(daily->SetupDelay + 0.05);
    }
    // "o" open, "c" collected, "-" locked, tile by tile.
    std::string states() const {
        std::string out;
        // Collected is tested first, so a tile that is both collected and available reads as "c".
        for (RewardDay* t : tiles) out += t->Collected() ? 'c' : t->available() ? 'o' : '-';
        return out;
    }
    // A claim on the day the clock shows; the coins it paid.
    int claim() {
        // Returns the difference in coins, so a refused claim gives 0 and earlier earnings do not
        // matter.
        const int before = GameData::Coins();
        daily->ClaimRewardNormal();
        return GameData::Coins() - before;
    }
    // Stores the clock's date as the last collection without paying or collecting anything.
    void today() { daily->SetRewardCollectionDate(); }
};

}  // namespace

TEST_F(Calendar, AFreshInstallOpensTheFirstTileOnceTheSetUpDelayHasPassed) {
    build();
    panel->setActive(true);
    // The samples at 1.9 s and 2.1 s lie on both sides of the set-up delay.
    runFor(1.9);
    EXPECT_TRUE(daily->alldays.empty()) << "the set-up waits for its delay";
    runFor(0.2);
    ASSERT_EQ(daily->alldays.size(), 7u);
    EXPECT_EQ(states(), "o------");
    EXPECT_EQ(tiles[0]->day_txt->text, "DAY 1");
    EXPECT_FALSE(tiles[0]->Lock->activeSelf());
    EXPECT_TRUE(tiles[0]->button->interactable);
    EXPECT_TRUE(tiles[1]->Lock->activeSelf());
    EXPECT_FALSE(tiles[1]->button->interactable);
    EXPECT_FALSE(tiles[0]->CollectedImage->activeSelf());
}

TEST_F(Calendar, TheFirstClaimCollectsTwoTilesPaysTheSecondDayAndClosesASecondLater) {
    build();
    openAndSetUp();
    // The first claim takes the count from 0 to 2 and pays 150 for the second day, not 100 for the
    // first.
    EXPECT_EQ(claim(), kAmounts[1]);
    EXPECT_EQ(states(), "cc-----");
    EXPECT_EQ(DailyReward::CollectedRewards(), 2);
    EXPECT_TRUE(daily->RewardCollectedToday());
    EXPECT_FALSE(daily->ClaimButton->interactable);
    runFor(0.9);
    EXPECT_TRUE(panel->activeSelf());
    runFor(0.2);
    EXPECT_FALSE(panel->activeSelf());
}

// The reset rule: with 0 or 7 rewards counted and none taken today, the week starts over.
TEST_F(Calendar, AStoredDateOfTodayKeepsTheCalendarFromStartingOver) {
    struct Row {
        int collected;
        bool takenToday;
        // With {0, true} the date of today blocks the reset, so the tile left open stays open; {3,
        // false} keeps it because 3 is neither 0 nor 7.
        const char* states;  // after set-up; the fourth tile was left open before
    } rows[] = {
        {0, false, "o------"}, {7, false, "o------"}, {0, true, "---o---"}, {7, true, "---o---"}, {3, false, "---o---"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.collected) + (row.takenToday ? " today" : ""));
        store().deleteAll();
        // build() appends to this list, so tiles of the previous row's panel must be dropped
        // first, or states() would read fourteen.
        tiles.clear();
        build();
        store().setInt("Day4_available", 1);
        DailyReward::SetCollectedRewards(row.collected);
        if (row.takenToday) today();
        else store().setInt("CollectionYear", 2025);
        openAndSetUp();
        EXPECT_EQ(states(), row.states);
        // The old panel is destroyed and the world stepped once, so each row starts with only its
        // own calendar.
        world.destroy(*panel);
        world.step(1.0f / 60);
    }
}

TEST_F(Calendar, TheCountIsKeptWithinTheWeek) {
    build();
    // Pairs of a written value and what must reach the store: 9 is cut to 7, -3 is raised to 0,
    // and values within 0 to 7 pass unchanged.
    for (auto [written, stored] : {std::pair{9, 7}, {7, 7}, {-3, 0}, {4, 4}}) {
        DailyReward::SetCollectedRewards(written);
        EXPECT_EQ(store().getInt("CollectedRewards"), stored) << written;
    }
    // Writes past the setter, so this half proves that reading limits the value as well.
    store().setInt("CollectedRewards", -3);
    EXPECT_EQ(DailyReward::CollectedRewards(), 0);
    store().setInt("CollectedRewards", 40);
    EXPECT_EQ(DailyReward::CollectedRewards(), 7);
}

TEST_F(Calendar, AWeekOfDailyClaimsStartsOverInsteadOfReachingPastTheLastDay) {
    build();
    openAndSetUp();
    std::vector<int> paid;
    for (int day = 0; day < 8; ++day) {
        paid.push_back(claim());
        EXPECT_EQ(claim(), 0) << "a second claim the same day, day " << day;
        // Moves only the calendar clock by a day; no world time passes in this loop, so the
        // panel's delayed closing does not come into play.
        clock.advance(24 * 3600);
        panel->setActive(true);
        // Called directly to skip the opening delay; it has to run after the clock has moved,
        // since the reset depends on whether a reward was taken today.
        daily->SetupRewards();
    }
    // Day one pays the second tile; then one tile a day to the seventh; then the week starts over.
    EXPECT_EQ(paid, (std::vector<int>{150, 200, 250, 300, 400, 600, 150, 200}));
    EXPECT_LE(DailyReward::CollectedRewards(), 7);
}

TEST_F(Calendar, NoStoredDateOrClockValueBreaksTheCalendar) {
    struct Row {
        const char* name;
        int day, month, year;  // stored collection date
        game::LocalDateTime now;
        // Whether the first claim pays. The clock far back still pays, so what matters is that the
        // dates differ, not that the present one is later.
        bool claims;
    } rows[] = {
        {"garbage date", 77, -4, 123456, {2026, 6, 15, 12, 0, 0}, true},
        {"clock far ahead", 15, 6, 2026, {9999, 12, 31, 23, 0, 0}, true},
        {"clock far back", 15, 6, 2026, {1, 1, 1, 0, 0, 0}, true},
        {"taken today", 15, 6, 2026, {2026, 6, 15, 23, 59, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store().deleteAll();
        // Coins are reset with the rest so that no row starts with an earlier row's earnings.
        GameData::SetCoins(0);
        tiles.clear();
        build();
        store().setInt("CollectionDay", row.day);
        store().setInt("CollectionMonth", row.month);
        store().setInt("CollectionYear", row.year);
        clock.now = row.now;
        openAndSetUp();
        // This claim uses up the day, so the one after it must pay nothing in any row, including
        // the one refused already here.
        EXPECT_EQ(claim() > 0, row.claims);
        EXPECT_EQ(claim(), 0);
        world.destroy(*panel);
        world.step(1.0f / 60);
    }
}

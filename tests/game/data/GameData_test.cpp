/*
 * Exercises the static GameData facade, which keeps player progress in the current world's
 * preference store, and the import of a remote difficulty string into that same store. Each
 * fixture test gets its own world and so an empty store, while the run state is static and would
 * carry over between tests if it were not reset. Many tests write through one side, facade or raw
 * store, and read through the other, which shows where a value is limited and that none is cached.
 * The Sortrn tests need no world, since they only turn a number into text.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "game/services/Fakes.h"
#include "game/services/LocalRemoteConfig.h"
#include "game/services/RemoteConfig.h"

using game::GameData;
using game::RemoteConfig;

namespace {

// Plain function pointers suffice because the facade's accessors are static. freshValue is what
// the getter must return while its key is absent from the store.
struct IntProperty {
    const char* key;
    int (*get)();
    void (*set)(int);
    int freshValue;
};

const IntProperty kIntProperties[] = {
    {"PP", GameData::PP, GameData::SetPP, 0},
    {"LevelNo", GameData::LevelNo, GameData::SetLevelNo, 0},
    {"VisibleLevelId", GameData::VisibleLevelId, GameData::SetVisibleLevelId, 0},
    {"Coins", GameData::Coins, GameData::SetCoins, 0},
    {"Score", GameData::Score, GameData::SetScore, 0},
    {"Vibration", GameData::Vibration, GameData::SetVibration, 1},
    {"SoundVolume", GameData::SoundVolume, GameData::SetSoundVolume, 1},
    {"IsRated", GameData::IsRated, GameData::SetIsRated, 0},
};

class GameDataTest : public ::testing::Test {
protected:
    // Resets before each test as well as after it, because the static run state may hold values
    // left by code outside this fixture. The world member is built before SetUp and destroyed
    // after TearDown, so both resets run while it exists.
    void SetUp() override { GameData::ResetRunState(); }
    void TearDown() override { GameData::ResetRunState(); }
    eng::World world;
};

}  // namespace

TEST_F(GameDataTest, FreshInstallReadsTheDefaults) {
    for (const auto& p : kIntProperties) EXPECT_EQ(p.get(), p.freshValue) << p.key;
    EXPECT_EQ(GameData::LevelDificulty(), "");
    // Reading writes nothing.
    EXPECT_TRUE(dynamic_cast<eng::MemoryPrefs&>(world.prefs()).values().empty());
    EXPECT_FALSE(GameData::IsLvlComplete);
    EXPECT_EQ(GameData::Temp_Coins, 0);
}

// The raw read uses the literal key, so a setter writing elsewhere yields the fallback -1 and
// fails. For the first row the facade stores 7, the test overwrites it with 107, and the getter
// must return 107.
TEST_F(GameDataTest, EachPropertyLivesOnItsOwnKeyUncached) {
    int value = 7;
    for (const auto& p : kIntProperties) {
        p.set(value);
        EXPECT_EQ(world.prefs().getInt(p.key, -1), value) << p.key;
        // Written behind the facade's back: the next read sees it.
        world.prefs().setInt(p.key, value + 100);
        EXPECT_EQ(p.get(), value + 100) << p.key;
        ++value;
    }
    GameData::SetLevelDificulty("5a3");
    EXPECT_EQ(world.prefs().getString("LvlDif", "?"), "5a3");
    EXPECT_EQ(world.prefs().getInt("LvlDif", -1), -1);  // stored as a string, not an integer
    // Two properties sharing a key would leave too few entries: eight integer rows plus LvlDif
    // must make nine.
    EXPECT_EQ(dynamic_cast<eng::MemoryPrefs&>(world.prefs()).values().size(), std::size(kIntProperties) + 1);
}

// The raw read shows that the limit is applied before storing: -5 is saved as 0, not merely
// reported as 0. The counter target takes the limited amount too.
TEST_F(GameDataTest, CoinsNeverGoBelowZeroAndTheCounterFollowsTheStoredAmount) {
    GameData::SetCoins(250);
    EXPECT_EQ(GameData::Coins(), 250);
    EXPECT_EQ(GameData::CoinCounterTarget, 250);

    GameData::SetCoins(-5);
    EXPECT_EQ(world.prefs().getInt("Coins", -1), 0);
    EXPECT_EQ(GameData::CoinCounterTarget, 0);
}

TEST_F(GameDataTest, AddingCoinsNeverWrapsTheBalance) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // The delta is wider than the balance, so a sum beyond the int range can be formed and then
    // limited to 0..kTop.
    struct Row {
        int balance;
        long long delta;
        int after;
    } rows[] = {
        {100, 50, 150},                // an ordinary sale
        {kTop - 5, 100, kTop},         // a sale near the top keeps the top (it used to wrap and clamp to 0)
        {kTop, kTop, kTop},            // twice the top
        {10, -100, 0},                 // a loss past zero stops at zero
        {0, std::numeric_limits<int>::min(), 0},
        {kTop, -1, kTop - 1},
    };
    for (const Row& row : rows) {
        // Setting the balance first makes each row independent of the one before.
        GameData::SetCoins(row.balance);
        GameData::AddCoins(row.delta);
        EXPECT_EQ(GameData::Coins(), row.after) << row.balance << " + " << row.delta;
        EXPECT_EQ(GameData::CoinCounterTarget, row.after);
    }
}

// Both reading and writing stop at kTop - 1, so a caller can add one without overflow. A stored
// kTop reads as kTop - 1; adding one gives kTop, and writing that back reads as kTop - 1 again.
TEST_F(GameDataTest, LevelCountersStopShortOfWrappingWhenShownOrAdvanced) {
    constexpr int kTop = std::numeric_limits<int>::max();
    world.prefs().setInt("VisibleLevelId", kTop);  // garbage in the store
    EXPECT_EQ(GameData::VisibleLevelId() + 1, kTop) << "the shown number fits";
    GameData::SetVisibleLevelId(GameData::VisibleLevelId() + 1);
    GameData::SetLevelNo(kTop);
    EXPECT_EQ(GameData::VisibleLevelId(), kTop - 1);
    EXPECT_EQ(GameData::LevelNo(), kTop - 1);
    GameData::SetLevelNo(41);
    EXPECT_EQ(GameData::LevelNo(), 41);
}

// The new scene's builder is empty, so the values seen after loading can only have been kept from
// before.
TEST_F(GameDataTest, ValuesOutliveTheScene) {
    world.registerScene("game", [](eng::World&) {});
    GameData::SetCoins(40);
    GameData::SetLevelNo(3);
    world.loadSceneNow("game");
    EXPECT_EQ(GameData::Coins(), 40);
    EXPECT_EQ(GameData::LevelNo(), 3);
    EXPECT_EQ(GameData::CoinCounterTarget, 40);
}

// A stored difficulty that is not empty blocks later imports: 512 stays although the remote value
// has become 999.
TEST_F(GameDataTest, RemoteDifficultyIsImportedOnceAndNeverRefreshed) {
    game::testing::ServiceFakes fakes;
    fakes.remoteConfig.values["LvlDif"] = "512";
    RemoteConfig::CheckRemoteValues();
    EXPECT_EQ(GameData::LevelDificulty(), "512");

    fakes.remoteConfig.values["LvlDif"] = "999";
    RemoteConfig::CheckRemoteValues();
    EXPECT_EQ(GameData::LevelDificulty(), "512");
}

TEST_F(GameDataTest, RemoteDifficultyNotThereYetStoresEmptyAndIsRetried) {
    game::testing::ServiceFakes fakes;
    RemoteConfig::CheckRemoteValues();
    // The fallback "?" would show if the key were absent, so this proves the first check wrote an
    // empty string. That entry does not count as imported, and the next check may replace it.
    EXPECT_EQ(world.prefs().getString("LvlDif", "?"), "");

    fakes.remoteConfig.values["LvlDif"] = "34";
    RemoteConfig::CheckRemoteValues();
    EXPECT_EQ(GameData::LevelDificulty(), "34");
}

TEST_F(GameDataTest, RemoteDifficultyArrivingAfterTheDelayIsPickedUpByTheNextCall) {
    game::LocalRemoteConfig remote({{}, {"LvlDif=7"}, 0.5});
    // Declared after remote, so it is destroyed first and the installed service never outlives its
    // object.
    game::ScopedService<game::RemoteConfigService> installed(remote);

    RemoteConfig::CheckRemoteValues();  // the game manager at creation: nothing has arrived
    EXPECT_EQ(GameData::LevelDificulty(), "");
    world.runFor(0.5, 0.05f);
    RemoteConfig::CheckRemoteValues();  // the next scene creation
    EXPECT_EQ(GameData::LevelDificulty(), "7");
}

// The number is divided by its suffix's unit, rounded to one decimal, and loses a trailing ".0".
// The suffix is chosen before rounding, hence 999999 gives 1000K, and B is the largest, hence
// 1500B.
TEST(GameDataSortrn, ShortCoinFormat) {
    const std::pair<float, const char*> rows[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {12.5f, "12.5"},
        {-40, "-40"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1049, "1K"},        // 1.049 rounds down
        {1050, "1.1K"},      // 1.05 rounds half away from zero
        {999999, "1000K"},   // the quotient rounds up while the suffix stays K
        {1000000, "1M"},
        {1250000, "1.3M"},
        {2340000, "2.3M"},
        {999000000, "999M"},
        {1e9f, "1B"},
        {2.5e9f, "2.5B"},
        {1.5e12f, "1500B"},
    };
    for (const auto& [value, text] : rows) EXPECT_EQ(GameData::Sortrn(value), text) << value;
}

// No suffix is attached, even though infinity exceeds every threshold.
TEST(GameDataSortrn, NotANumberGivesItsName) {
    EXPECT_EQ(GameData::Sortrn(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(GameData::Sortrn(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST_F(GameDataTest, RunStateResetsToProcessStart) {
    GameData::IsLvlComplete = true;
    GameData::Temp_Coins = 30;
    GameData::SetCoins(12);
    GameData::ResetRunState();
    EXPECT_FALSE(GameData::IsLvlComplete);
    EXPECT_EQ(GameData::Temp_Coins, 0);
    // The target drops to 0 while the stored balance stays 12, so the two differ until the target
    // is set again.
    EXPECT_EQ(GameData::CoinCounterTarget, 0);
    EXPECT_EQ(GameData::Coins(), 12);  // the store is untouched
}

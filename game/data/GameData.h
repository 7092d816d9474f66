#pragma once
// The player's persistent counters and settings. Every getter reads the running
// world's preferences store and every setter writes it at once; nothing is cached,
// so a value written in one scene is what every other reader sees, and it survives
// restarts. A key never written reads as its default.
//
//   property         key               type     default
//   PP               "PP"              int      0     terms accepted on the splash screen
//   LevelNo          "LevelNo"         int      0     index of the level to load next
//   VisibleLevelId   "VisibleLevelId"  int      0     levels completed (shown number - 1)
//   Coins            "Coins"           int      0     coin balance, never below 0
//   Score            "Score"           int      0
//   Vibration        "Vibration"       int      1     1 on, 0 off
//   SoundVolume      "SoundVolume"     int      1     1 on, 0 off
//   IsRated          "IsRated"         int      0
//   LevelDificulty   "LvlDif"          string   ""    per-level difficulty digits from remote configuration
#include <string>

#include "engine/core/PrefsStore.h"

namespace game {

class GameData {
public:
    static int PP();
    static void SetPP(int value);
    static constexpr int kMaxLevelCount = 2147483646;  // the largest int but one: "+ 1" always fits
    static int LevelNo();
    static void SetLevelNo(int value);
    static int VisibleLevelId();
    static void SetVisibleLevelId(int value);
    static int Coins();
    // Stores max(value, 0), then hands the stored amount to the coin counter (CoinCounterTarget).
    static void SetCoins(int value);
    // Coins += delta without wrapping: the sum is worked out in 64 bits and kept
    // within 0 and the largest balance the store holds, so a sale or reward near
    // the top leaves the balance at the top instead of wiping it.
    static void AddCoins(long long delta);
    // value + delta worked out in 64 bits and kept within 0 and the largest int,
    // for counters that must neither wrap nor go below zero (coins, keys).
    static int ClampedSum(int value, long long delta);
    static int Score();
    static void SetScore(int value);
    static int Vibration();
    static void SetVibration(int value);
    static int SoundVolume();
    static void SetSoundVolume(int value);
    static int IsRated();
    static void SetIsRated(int value);
    static std::string LevelDificulty();
    static void SetLevelDificulty(const std::string& value);

    // Short coin text: 999 -> "999", 1500 -> "1.5K", 2340000 -> "2.3M", 1e9 -> "1B".
    // One decimal at most, rounded half away from zero; 999999 gives "1000K".
    static std::string Sortrn(float value);

    // --- Run-time state, never saved ---
    // Set false when a level is prepared and true when it is completed.
    static inline bool IsLvlComplete = false;
    // Running total kept by the coin pickups and the cake sale.
    static inline int Temp_Coins = 0;
    // The coin total the coin counter (UIUpdate's newValue) animates towards;
    // written by SetCoins, 0 at process start, kept across scene loads.
    static inline int CoinCounterTarget = 0;
    // Back to the process-start values, for tests.
    static void ResetRunState();

    // The store every property goes through: the running world's preferences.
    static eng::PrefsStore& Store();
};

}  // namespace game

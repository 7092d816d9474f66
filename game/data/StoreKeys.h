#pragma once
// Every key the game keeps in the preferences store, in one place: the names are
// part of the player's saved data, so they never change (spellings included).
// GameData reads and writes the counters and settings; the other keys belong to
// the component named beside them, which keeps its default.
#include <string>

namespace game::keys {

// --- GameData (see GameData.h for types and defaults) ---
inline constexpr const char* PP = "PP";
inline constexpr const char* LevelNo = "LevelNo";
inline constexpr const char* VisibleLevelId = "VisibleLevelId";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Score = "Score";
inline constexpr const char* Vibration = "Vibration";
inline constexpr const char* SoundVolume = "SoundVolume";
inline constexpr const char* IsRated = "IsRated";
inline constexpr const char* LevelDificulty = "LvlDif";

// --- The level flow (GameManager, ExitTime, ExitDate) ---
inline constexpr const char* OneLevelPlayed = "OneLevelPlayed";  // 1 once any level was played
inline constexpr const char* Keys = "KeyVal";                    // keys held, also read by the chests
inline constexpr const char* ExitHour = "ExitHour";
inline constexpr const char* ExitMinute = "ExitMinute";
inline constexpr const char* ExitDay = "ExitDay";
inline constexpr const char* ExitMonth = "ExitMonth";
// Failed attempts at the level of that index: "FailCount3".
inline std::string FailCount(int levelIndex) { return "FailCount" + std::to_string(levelIndex); }

// --- Gifts and rewards (CoundownTime, CollectionDate, DailyReward, RandomGift, WelcomeBack, ChestBoxController) ---
inline constexpr const char* GiftHours = "Hours";
inline constexpr const char* GiftMinutes = "Minutes";
inline constexpr const char* GiftSeconds = "Seconds";
inline constexpr const char* CollectionDay = "CollectionDay";
inline constexpr const char* CollectionMonth = "CollectionMonth";
inline constexpr const char* CollectionYear = "CollectionYear";
inline constexpr const char* CollectedRewards = "CollectedRewards";
inline constexpr const char* GiftCollected = "GiftCollected";    // 1 while a random gift waits
inline constexpr const char* WelcomeCounter = "WelcomeCounter";  // visits, 1 when missing
inline constexpr const char* AddWelcomeGift = "AddWelcomeGift";  // read, not used
inline constexpr const char* OpenedChest = "openedChest";

// --- The shop's cover choice, read by every cake (CupProperties) ---
inline constexpr const char* ShellsSelection = "ShellsSlected";

// --- Consent (LocalConsentService) ---
inline constexpr const char* ConsentStatus = "ConsentStatus";          // 3 once the player has answered
inline constexpr const char* ConsentPersonalised = "ConsentPersonalised";  // 1 agreed, 0 declined

}  // namespace game::keys

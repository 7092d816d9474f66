/*
 * Keeps the countdown's three parts as separate integers in the preferences store and holds
 * nothing itself. An empty store reads as 5 hours, 0 minutes, 0 seconds.
 */
#include "game/meta/CoundownTime.h"

#include <algorithm>

#include "game/data/GameData.h"
#include "game/data/StoreKeys.h"

namespace game {

int CoundownTime::hours() const { return std::clamp(GameData::Store().getInt(keys::GiftHours, kFullHours), 0, kFullHours); }
int CoundownTime::minute() const { return std::clamp(GameData::Store().getInt(keys::GiftMinutes, 0), 0, 60); }
int CoundownTime::seconds() const { return std::clamp(GameData::Store().getInt(keys::GiftSeconds, 0), 0, 60); }
// The setters store the value as given; the getters do the limiting, so 9 hours written reads back
// as 5.
void CoundownTime::setHours(int value) { GameData::Store().setInt(keys::GiftHours, value); }
void CoundownTime::setMinute(int value) { GameData::Store().setInt(keys::GiftMinutes, value); }
void CoundownTime::setSeconds(int value) { GameData::Store().setInt(keys::GiftSeconds, value); }

}  // namespace game

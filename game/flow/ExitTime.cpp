/*
 * Stores hour and minute under separate keys, so saving a time takes both setters. The clock
 * default is evaluated on every get, even when a stored value is then returned.
 */
#include "game/flow/ExitTime.h"

#include "game/data/GameData.h"
#include "game/data/StoreKeys.h"
#include "game/services/LocalClock.h"

namespace game {

int ExitTime::hour() const { return GameData::Store().getInt(keys::ExitHour, LocalClock::now().hour); }
void ExitTime::setHour(int value) { GameData::Store().setInt(keys::ExitHour, value); }
int ExitTime::minute() const { return GameData::Store().getInt(keys::ExitMinute, LocalClock::now().minute); }
void ExitTime::setMinute(int value) { GameData::Store().setInt(keys::ExitMinute, value); }

}  // namespace game

/*
 * Stores day and month under separate keys, so saving a date takes both setters. The clock is read
 * on every get, because the default is evaluated even when the key exists.
 */
#include "game/flow/ExitDate.h"

#include "game/data/GameData.h"
#include "game/data/StoreKeys.h"
#include "game/services/LocalClock.h"

namespace game {

int ExitDate::day() const { return GameData::Store().getInt(keys::ExitDay, LocalClock::now().day); }
void ExitDate::setDay(int value) { GameData::Store().setInt(keys::ExitDay, value); }
int ExitDate::month() const { return GameData::Store().getInt(keys::ExitMonth, LocalClock::now().month); }
void ExitDate::setMonth(int value) { GameData::Store().setInt(keys::ExitMonth, value); }

}  // namespace game

#include "game/flow/ExitDate.h"

#include "game/data/GameData.h"
#include "game/services/LocalClock.h"

namespace game {

int ExitDate::day() const { return GameData::Store().getInt("ExitDay", LocalClock::now().day); }
void ExitDate::setDay(int value) { GameData::Store().setInt("ExitDay", value); }
int ExitDate::month() const { return GameData::Store().getInt("ExitMonth", LocalClock::now().month); }
void ExitDate::setMonth(int value) { GameData::Store().setInt("ExitMonth", value); }

}  // namespace game

#include "game/flow/ExitTime.h"

#include "game/data/GameData.h"
#include "game/services/LocalClock.h"

namespace game {

int ExitTime::hour() const { return GameData::Store().getInt("ExitHour", LocalClock::now().hour); }
void ExitTime::setHour(int value) { GameData::Store().setInt("ExitHour", value); }
int ExitTime::minute() const { return GameData::Store().getInt("ExitMinute", LocalClock::now().minute); }
void ExitTime::setMinute(int value) { GameData::Store().setInt("ExitMinute", value); }

}  // namespace game

#include "game/meta/CoundownTime.h"

#include <algorithm>

#include "game/data/GameData.h"

namespace game {

int CoundownTime::hours() const { return std::clamp(GameData::Store().getInt("Hours", kFullHours), 0, kFullHours); }
int CoundownTime::minute() const { return std::clamp(GameData::Store().getInt("Minutes", 0), 0, 60); }
int CoundownTime::seconds() const { return std::clamp(GameData::Store().getInt("Seconds", 0), 0, 60); }
void CoundownTime::setHours(int value) { GameData::Store().setInt("Hours", value); }
void CoundownTime::setMinute(int value) { GameData::Store().setInt("Minutes", value); }
void CoundownTime::setSeconds(int value) { GameData::Store().setInt("Seconds", value); }

}  // namespace game

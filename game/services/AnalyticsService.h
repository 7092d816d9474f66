#pragma once
// What the game reports to analytics: custom events named by two or three
// strings, and level progression. The game never reads anything back.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace game {

enum class AnalyticsType { Extras = 0, GameData = 1 };
SL_ENUM_NAMES(AnalyticsType, "Extras", "GameData")

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// "start", "complete", "fail"
const char* progressionStatusName(ProgressionStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // parts: the ordered strings naming the event, e.g. {"LVL_3", "Fail", "Hurdle"}.
    virtual void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& parts) = 0;
    // progression: "LVL_" + the level number shown to the player.
    virtual void ReportProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

}  // namespace game

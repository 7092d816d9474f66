#pragma once
// The game's static analytics reporter. Every report goes to the installed
// analytics service (Services); with none installed it is dropped.
#include <initializer_list>
#include <string>
#include <vector>

#include "game/services/AnalyticsService.h"

namespace game {

class AnalyticsManager {
public:
    // parts: two or three strings naming the event, e.g. {"LVL_1", "Start"}.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& parts);
    // progression: "LVL_" + the shown level number.
    static void ReportProgressionEvent(ProgressionStatus status, const std::string& progression);
};

}  // namespace game

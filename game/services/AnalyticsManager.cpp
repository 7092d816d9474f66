/*
 * Turns progression statuses into their log names and passes each report to whichever analytics
 * service Services returns at the moment of the call.
 */
#include "game/services/AnalyticsManager.h"

#include "game/services/Services.h"

namespace game {

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value cast from outside 1 to 3.
    return "unknown";
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& parts) {
    Services::analytics().ReportCustomEvent(type, parts);
}

void AnalyticsManager::ReportProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Services::analytics().ReportProgressionEvent(status, progression);
}

}  // namespace game

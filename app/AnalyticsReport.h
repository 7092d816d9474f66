#pragma once
// sugarline --analytics-report: turns the analytics log (one JSON event a line)
// into a funnel per level: how many runs started it, completed it, failed it
// (by reason) and restarted it, printed as a table, with a PNG bar plot of the
// completion rate by level. A line that is not an event is named and skipped.
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

struct LevelFunnel {
    std::string label;  // "LVL_3"
    int level = 0;      // the number in the label, for ordering
    int starts = 0, completes = 0, fails = 0, restarts = 0;
    std::map<std::string, int> failReasons;  // "Hurdle" -> count

    double completionRate() const { return starts ? static_cast<double>(completes) / starts : 0; }
};

struct AnalyticsFunnel {
    std::vector<LevelFunnel> levels;  // by level number
    std::vector<std::string> skipped;  // "line 7: not JSON" for each unreadable line
};

AnalyticsFunnel readFunnel(const std::string& jsonlText);
std::string formatFunnel(const AnalyticsFunnel& funnel);
// Bars of the completion rate, one per level; false when the file cannot be written.
bool writeCompletionPlot(const AnalyticsFunnel& funnel, const std::string& path);

// The command: 0, 1 when the log cannot be read or the plot written.
int runAnalyticsReport(const std::string& file, const Options& options);

}  // namespace app

#pragma once
// The game's analytics service: each event becomes one JSON line appended to
// analytics.jsonl in the data directory, flushed at once, and joins an in-memory
// list for the run report that keeps the latest kKeptEvents (a session of thousands
// of levels would otherwise grow by every event it ever sent). Lines look like
//   {"seq":3,"time":12.5,"event":"LVL_1:Fail:Hurdle","params":{"type":"GameData","parts":["LVL_1","Fail","Hurdle"]}}
//   {"seq":4,"time":12.5,"event":"progression","params":{"status":"fail","statusCode":3,"progression":"LVL_1"}}
// `seq` counts the events of this run from 1; `time` is read from the clock given
// at construction (by default the game's unscaled time, so headless runs repeat exactly).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/AnalyticsService.h"

namespace game {

struct AnalyticsEvent {
    std::uint64_t seq = 0;
    double time = 0;      // seconds, from the log's clock
    std::string name;     // custom: the parts joined by ':'; progression: "progression"
    nlohmann::json params;
    nlohmann::json toJson() const;
};

class AnalyticsLog final : public AnalyticsService {
public:
    using Clock = std::function<double()>;
    static constexpr const char* kFileName = "analytics.jsonl";
    // Events held in memory; older ones are only in the file.
    static constexpr std::size_t kKeptEvents = 1000;

    // An empty dataDir keeps the events in memory only.
    explicit AnalyticsLog(std::filesystem::path dataDir = {}, Clock clock = {});

    void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& parts) override;
    void ReportProgressionEvent(ProgressionStatus status, const std::string& progression) override;

    // The latest events, oldest first, at most kKeptEvents of them.
    const std::deque<AnalyticsEvent>& events() const { return events_; }
    // Events sent this run that are no longer held in memory.
    std::uint64_t droppedEvents() const { return dropped_; }
    // The file being written; empty when none.
    const std::filesystem::path& file() const { return file_; }

private:
    void record(std::string name, nlohmann::json params);

    Clock clock_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::uint64_t nextSeq_ = 1;
    std::deque<AnalyticsEvent> events_;
    std::uint64_t dropped_ = 0;
};

}  // namespace game

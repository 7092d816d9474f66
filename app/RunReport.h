#pragma once
// The --report file: how the run ended, the counters and what was reported.
#include <string>

#include "engine/core/Json.h"
#include "engine/core/World.h"

namespace game {
class AnalyticsLog;
}

namespace app {

// "menu", "running", "failed", "finished" or "complete".
std::string runState(eng::World& world);
nlohmann::json buildReport(eng::World& world, const game::AnalyticsLog& analytics);
// Writes the report; false (with a message on stderr) when the file cannot be written.
bool writeReport(const std::string& path, const nlohmann::json& report);

}  // namespace app

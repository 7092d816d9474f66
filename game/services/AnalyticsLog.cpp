// GCC 12 reports a false out-of-bounds access inside the JSON library's object map
// at -O2; it must be silenced before the first standard header is read.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
#include "game/services/AnalyticsLog.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

namespace {

double gameTime() { return eng::World::hasCurrent() ? eng::World::current().time().unscaledTime : 0.0; }

std::string joined(const std::vector<std::string>& parts) {
    std::string name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) name += ':';
        name += parts[i];
    }
    return name;
}

// True when the file exists, is not empty and its last byte is not a newline.
bool endsMidLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
}

}  // namespace

nlohmann::json AnalyticsEvent::toJson() const {
    return {{"seq", seq}, {"time", time}, {"event", name}, {"params", params}};
}

AnalyticsLog::AnalyticsLog(std::filesystem::path dataDir, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(gameTime)) {
    if (dataDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const auto file = dataDir / kFileName;
    // A run that was killed mid-line leaves a torn last line: close it, so this
    // run's first event starts a line of its own.
    const bool torn = endsMidLine(file);
    out_.open(file, std::ios::app);
    if (out_ && torn) out_ << '\n' << std::flush;
    if (!out_) {
        eng::log::error("analytics: cannot append to '" + file.string() + "'" +
                        (ec ? " (" + ec.message() + ")" : std::string()) + "; events are kept in memory only");
        return;
    }
    file_ = file;
}

void AnalyticsLog::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& parts) {
    if (parts.size() < 2 || parts.size() > 3)
        eng::log::warning("analytics: event '" + joined(parts) + "' has " + std::to_string(parts.size()) +
                          " parts (expected 2 or 3)");
    const char* typeName = enumNames(type).nameOf(static_cast<int>(type));
    record(joined(parts), {{"type", typeName ? typeName : "Unknown"}, {"parts", parts}});
}

void AnalyticsLog::ReportProgressionEvent(ProgressionStatus status, const std::string& progression) {
    record("progression", {{"status", progressionStatusName(status)},
                           {"statusCode", static_cast<int>(status)},
                           {"progression", progression}});
}

void AnalyticsLog::record(std::string name, nlohmann::json params) {
    AnalyticsEvent event{nextSeq_++, clock_(), std::move(name), std::move(params)};
    if (out_.is_open()) {
        // Replace bytes that are not UTF-8 rather than lose the event. One write a line.
        std::string line = event.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line += '\n';
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
        out_.flush();
        if (!out_) {
            eng::log::error("analytics: writing '" + file_.string() + "' failed; events are kept in memory only");
            out_.close();
        }
    }
    events_.push_back(std::move(event));
    if (events_.size() > kKeptEvents) {
        events_.pop_front();
        ++dropped_;
    }
}

}  // namespace game

// GCC 12 reports a false out-of-bounds access inside the JSON library's object map
// at -O2; it must be silenced before the first standard header is read.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
#include "game/services/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

namespace {

// Without a current world the clock stands at zero, so a positive delay does not run out until
// there is one.
double gameTime() { return eng::World::hasCurrent() ? eng::World::current().time().unscaledTime : 0.0; }

}  // namespace

// Values are loaded in full right here; readyAt_ only hides them until the delay has passed. The
// overrides must come after the file, because readFile replaces the whole map and would wipe them
// out.
LocalRemoteConfig::LocalRemoteConfig(RemoteConfigSource source, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(gameTime)) {
    // A clock at 12 with a delay of 1 gives 13; a negative delay counts as none and gives 12.
    readyAt_ = clock_() + (source.delaySeconds > 0 ? source.delaySeconds : 0);
    if (!source.dataDir.empty()) readFile(source.dataDir / kFileName);
    applyOverrides(source.overrides);
}

std::optional<std::string> LocalRemoteConfig::GetValue(const std::string& key,
                                                       const std::optional<std::string>& fallback) const {
    // Before the values arrive even a known key yields the fallback, so callers that must tell
    // "not yet" from "not set" ask IsReady.
    if (!IsReady()) return fallback;
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second;
}

// Deadlines within the clock's rounding count as reached, as the engine's timers do.
bool LocalRemoteConfig::IsReady() const { return clock_() + eng::kTimeEpsilon >= readyAt_; }

std::optional<std::map<std::string, std::string>> LocalRemoteConfig::parseFile(const std::string& text, const std::string& where,
                                                                std::vector<std::string>& problems) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
        problems.push_back(where + ": not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
    // Text such as [1, 2] is valid JSON but has no keys. Without this check, items() would walk
    // the array and use "0" and "1" as keys.
    if (!doc.is_object()) {
        problems.push_back(where + ": expected an object of KEY: value pairs, found " + std::string(doc.type_name()));
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            // Strings are fetched, not dumped, because dump would keep the quotation marks as part
            // of the value.
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            values[key] = value.dump();  // 5 -> "5", true -> "true": remote values are strings
        } else {
            // Null, arrays and nested objects end up here. Only this key is lost; the others are
            // still returned.
            problems.push_back(where + ": /" + key + ": expected a string, number or boolean, found " +
                               std::string(value.type_name()) + "; the key is skipped");
        }
    }
    return values;
}

void LocalRemoteConfig::readFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Given ec, exists answers false on an error instead of throwing, so start-up goes on.
    if (!std::filesystem::exists(file, ec)) return;  // no file: no remote values, nothing to say
    const std::string where = file.string();
    if (std::filesystem::is_directory(file, ec)) {
        report(where + ": is a directory, not a file; going on without remote values");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    // An empty file gets past this check and is then reported by parseFile, as empty text is not a
    // JSON document.
    if (!in.is_open() || in.bad()) {
        report(where + ": cannot be read; going on without remote values");
        return;
    }
    std::vector<std::string> found;
    auto parsed = parseFile(text.str(), where, found);
    // The suffix is added only when nothing was parsed; after a merely skipped key the file's
    // other values still apply.
    for (auto& problem : found) report(parsed ? problem : problem + "; going on without remote values");
    if (parsed) values_ = std::move(*parsed);
}

void LocalRemoteConfig::applyOverrides(const std::vector<std::string>& overrides) {
    for (const std::string& entry : overrides) {
        // The first '=' splits the entry, so "A=b=c" sets A to "b=c" and "A=" sets it to an empty
        // string, while "=b" is refused. When a key is repeated, the last entry wins.
        const auto eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) {
            report("remote override '" + entry + "': expected KEY=VALUE; ignored");
            continue;
        }
        values_[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
}

void LocalRemoteConfig::report(std::string problem) {
    // Logged before the move below, which gives the text away. The stored copy goes without the
    // log's prefix.
    eng::log::error("remote configuration: " + problem);
    problems_.push_back(std::move(problem));
}

}  // namespace game

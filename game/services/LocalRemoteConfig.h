#pragma once
// The game's remote configuration: values read at start-up from
// remote-config.json in the data directory (an object of string, number or
// boolean values) and from KEY=VALUE overrides, which win over the file. They
// "arrive" `delaySeconds` of unscaled game time after construction, as a fetch
// from a server would; before that the service is not ready and has no values.
// A broken file is reported with its path and the problem, and the game goes
// on without the file's values (the overrides still apply).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/RemoteConfigService.h"

namespace game {

struct RemoteConfigSource {
    std::filesystem::path dataDir;       // empty: no file is read
    std::vector<std::string> overrides;  // "KEY=VALUE", from the command line
    double delaySeconds = 1.0;           // = 1 s, unscaled game time until the values arrive
};

class LocalRemoteConfig final : public RemoteConfigService {
public:
    using Clock = std::function<double()>;  // seconds; default: the game's unscaled time
    static constexpr const char* kFileName = "remote-config.json";

    explicit LocalRemoteConfig(RemoteConfigSource source = {}, Clock clock = {});

    std::optional<std::string> GetValue(const std::string& key,
                                        const std::optional<std::string>& fallback) const override;
    bool IsReady() const override;

    // Every value that will arrive, and the problems found while reading them.
    const std::map<std::string, std::string>& values() const { return values_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Reads one remote-config.json text; `where` names the file in messages.
    // Problems are appended; on a fatal one (not JSON, not an object) nothing is returned.
    static std::optional<std::map<std::string, std::string>> parseFile(const std::string& text, const std::string& where,
                                                        std::vector<std::string>& problems);

private:
    void readFile(const std::filesystem::path& file);
    void applyOverrides(const std::vector<std::string>& overrides);
    void report(std::string problem);

    Clock clock_;
    double readyAt_ = 0;
    std::map<std::string, std::string> values_;
    std::vector<std::string> problems_;
};

}  // namespace game

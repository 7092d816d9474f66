#pragma once
// Remote configuration: string values under string keys that arrive some time
// after start-up. Until they have arrived every lookup gives its default.
#include <optional>
#include <string>

namespace game {

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // The value under `key`, or `fallback` when there is none (yet).
    virtual std::optional<std::string> GetValue(const std::string& key,
                                                const std::optional<std::string>& fallback) const = 0;
    virtual bool IsReady() const = 0;
};

}  // namespace game

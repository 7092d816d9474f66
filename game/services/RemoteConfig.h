#pragma once
// The game's static lookup of remote configuration values, through the installed
// remote-configuration service (Services). With none installed there are no values.
#include <optional>
#include <string>

namespace game {

class RemoteConfig {
public:
    // The value under `key`; null when there is none or the values have not arrived.
    static std::optional<std::string> GetValue(const std::string& key);
    static std::string GetValue(const std::string& key, const std::string& fallback);
    static bool IsReady();

    // Imports "LvlDif" into GameData::LevelDificulty once: a stored non-empty string is
    // never refreshed; while the service has no value the empty string is stored and
    // the next call tries again. Does not wait for the service.
    static void CheckRemoteValues();
};

}  // namespace game

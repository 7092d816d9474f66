/*
 * Forwards each lookup to the service installed at that moment and copies the difficulty string
 * into GameData.
 */
#include "game/services/RemoteConfig.h"

#include "game/data/GameData.h"
#include "game/services/Services.h"

namespace game {

std::optional<std::string> RemoteConfig::GetValue(const std::string& key) {
    return Services::remoteConfig().GetValue(key, std::nullopt);
}

std::string RemoteConfig::GetValue(const std::string& key, const std::string& fallback) {
    // value_or covers a service that returns null even though it was given a fallback.
    return Services::remoteConfig().GetValue(key, fallback).value_or(fallback);
}

bool RemoteConfig::IsReady() { return Services::remoteConfig().IsReady(); }

void RemoteConfig::CheckRemoteValues() {
    if (!GameData::LevelDificulty().empty()) return;
    GameData::SetLevelDificulty(GetValue("LvlDif").value_or(""));
}

}  // namespace game

#include "game/services/RemoteConfig.h"

#include "game/services/Services.h"

namespace game {

std::optional<std::string> RemoteConfig::GetValue(const std::string& key) {
    return Services::remoteConfig().GetValue(key, std::nullopt);
}

std::string RemoteConfig::GetValue(const std::string& key, const std::string& fallback) {
    return Services::remoteConfig().GetValue(key, fallback).value_or(fallback);
}

bool RemoteConfig::IsReady() { return Services::remoteConfig().IsReady(); }

}  // namespace game

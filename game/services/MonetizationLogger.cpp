/*
 * Puts a fixed prefix before each message and sends it to the engine's info log.
 */
#include "game/services/MonetizationLogger.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void MonetizationLogger::Log(std::string_view text) { eng::log::info("monetization: " + std::string(text)); }

}  // namespace game

/*
 * Filters vibration requests by player setting and device memory, then passes them to the world's
 * Device.
 */
#include "game/services/Vibration.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"

namespace game {

// With the setting off, the AdsManager is not asked at all.
bool Vibration::Allowed() { return GameData::Vibration() != 0 && AdsManager::Instance().Ram() >= kMinimumRamGb; }

void Vibration::Vibrate(int milliseconds) {
    if (eng::World::hasCurrent()) Vibrate(eng::World::current(), milliseconds);
}

void Vibration::Vibrate(eng::World& world, int milliseconds) {
    if (!Allowed()) return;
    world.requireSystem<eng::Device>().vibrate(milliseconds);
}

void Vibration::Cancel() {
    if (eng::World::hasCurrent()) Cancel(eng::World::current());
}

// Allowed is not checked, so a vibration begun before the setting was turned off can still be
// stopped.
void Vibration::Cancel(eng::World& world) { world.requireSystem<eng::Device>().cancelVibration(); }

}  // namespace game

/*
 * Pairs six component types, the two magnet ones included, with the string names a registry knows
 * them by.
 */
#include "game/runner/RunnerModule.h"

#include "game/runner/ExtraPath.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/MagnetController.h"
#include "game/runner/Magnet_Pickable.h"
#include "game/runner/PlayerMovement.h"
#include "game/runner/PlayerStay.h"

namespace game {

// The names are separate literals, so renaming a class does not change its registered name.
void registerRunnerComponents(eng::ComponentRegistry& registry) {
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<FixedTouchField>("FixedTouchField");
    registry.add<PlayerStay>("PlayerStay");
    registry.add<ExtraPath>("ExtraPath");
    registry.add<MagnetController>("MagnetController");
    registry.add<Magnet_Pickable>("Magnet_Pickable");
}

}  // namespace game

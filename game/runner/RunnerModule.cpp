#include "game/runner/RunnerModule.h"

#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"

namespace game {

void registerRunnerComponents(eng::ComponentRegistry& registry) {
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<FixedTouchField>("FixedTouchField");
}

}  // namespace game

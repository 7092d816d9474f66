// The game library's entry: registers every game component type.
#include "game/GameModule.h"

namespace game {

void registerGameComponents(eng::ComponentRegistry& registry) { (void)registry; }

}  // namespace game

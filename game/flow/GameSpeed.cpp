/*
 * Registers the speed factor with the reflector under the name "speed".
 */
#include "game/flow/GameSpeed.h"

namespace game {

void GameSpeed::reflect(eng::Reflector& r) { r.field("speed", speed); }

}  // namespace game

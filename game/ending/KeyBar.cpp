#include "game/ending/KeyBar.h"

namespace game {

void KeyBar::reflect(eng::Reflector& r) { r.field("keys", keys); }

}  // namespace game

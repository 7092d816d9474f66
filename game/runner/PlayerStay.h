#pragma once
// Marks an object for the scenes; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class PlayerStay : public eng::ComponentOf<PlayerStay> {};

}  // namespace game

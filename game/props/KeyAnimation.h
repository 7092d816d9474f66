#pragma once
// Marks a key's model on the track; it has no fields and does nothing itself.
#include "engine/core/Component.h"

namespace game {

class KeyAnimation : public eng::ComponentOf<KeyAnimation> {};

}  // namespace game

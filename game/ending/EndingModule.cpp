#include "game/ending/EndingModule.h"

#include "game/ending/KeyBar.h"

namespace game {

void registerEndingComponents(eng::ComponentRegistry& registry) { registry.add<KeyBar>("KeyBar"); }

}  // namespace game

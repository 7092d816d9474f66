/*
 * Exposes an entry's sound type, clip names and gate to reflection.
 */
#include "game/presentation/SoundClass.h"

namespace game {

void SoundClass::reflect(eng::Reflector& r) {
    r.field("Type", Type);
    r.field("clip", clip);
    r.field("canSound", canSound);
}

}  // namespace game

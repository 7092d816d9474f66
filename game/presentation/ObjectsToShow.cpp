/*
 * Lists an entry's object and its delay, ranged 0 to 600 seconds.
 */
#include "game/presentation/ObjectsToShow.h"

#include "engine/core/GameObject.h"

namespace game {

void ObjectsToShow::reflect(eng::Reflector& r) {
    r.field("obj", obj);
    r.field("time", time, {0, 600});
}

}  // namespace game

/*
 * Hides every listed object when enabled, then a routine reveals them in list order.
 */
#include "game/presentation/EnableWithDelay.h"

#include "engine/core/GameObject.h"

namespace game {

void EnableWithDelay::reflect(eng::Reflector& r) { r.field("ObjectsToShow", ObjectsToShow); }

void EnableWithDelay::onEnable() {
    for (game::ObjectsToShow& entry : ObjectsToShow)
        if (eng::GameObject* target = entry.obj.get()) target->setActive(false);
    startRoutine(ShowButton(ObjectsToShow));
}

// Works on its own copy of the list, so the waits stay fixed while it is suspended. They add up: 1
// and 0.5 show objects at about 1 s and 1.5 s.
eng::Routine EnableWithDelay::ShowButton(std::vector<game::ObjectsToShow> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        co_await eng::seconds(list[i].time);
        delay(static_cast<int>(i));
        co_await eng::nextFrame();
    }
}

void EnableWithDelay::delay(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ObjectsToShow.size()) return;
    if (eng::GameObject* target = ObjectsToShow[static_cast<std::size_t>(index)].obj.get()) target->setActive(true);
}

}  // namespace game

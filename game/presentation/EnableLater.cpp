/*
 * Hides one object on being enabled and schedules its return by a timed call; with no object set,
 * both steps do nothing.
 */
#include "game/presentation/EnableLater.h"

#include "engine/core/GameObject.h"

namespace game {

void EnableLater::reflect(eng::Reflector& r) {
    r.field("obj", obj);
    r.field("time", time, {0, 600});
}

void EnableLater::onEnable() {
    if (eng::GameObject* target = obj.get()) target->setActive(false);
    invoke("delay", time, [this] { delay(); });
}

void EnableLater::delay() {
    if (eng::GameObject* target = obj.get()) target->setActive(true);
}

// Without children obj keeps its earlier value.
void EnableLater::action() {
    const auto& children = transform().children();
    if (!children.empty()) obj = &children.front()->gameObject();
}

}  // namespace game

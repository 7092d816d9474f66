/*
 * Repeats one step in an endless coroutine begun on awake: clone a random note, then wait.
 */
#include "game/ending/CashRain.h"

#include "engine/core/World.h"

namespace game {

void CashRain::reflect(eng::Reflector& r) { r.field("cash", cash); }

void CashRain::awake() { startRoutine(Rain()); }

eng::GameObject* CashRain::DropOne() {
    if (cash.empty()) return nullptr;
    // The upper bound is exclusive: three notes give 0, 1 or 2. For the same reason the wait in
    // Rain is 1 or 2 seconds.
    const int index = world().random().range(0, static_cast<int>(cash.size()));
    eng::GameObject* note = cash[static_cast<std::size_t>(index)].get();
    if (!note) return nullptr;
    const eng::Vec3 here = transform().position();
    return &world().instantiate(*note, eng::Vec3(here.x, here.y + kDropHeight, 0), eng::math::identity(),
                                &transform());
}

eng::Routine CashRain::Rain() {
    for (;;) {
        DropOne();
        co_await eng::seconds(world().random().range(1, 3));
    }
}

}  // namespace game

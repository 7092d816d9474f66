/*
 * Runs one key pickup as a single coroutine started in awake: show the bar, wait, pick an icon,
 * fly, count the key, switch off. Hub and bar are looked up again after the pause and after the
 * flight, because either may have gone meanwhile. Without an icon the key stays put for the flight
 * time, yet is still counted if a hub exists.
 */
#include "game/ending/MoveToWards.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/ending/KeyBar.h"
#include "game/data/GameData.h"
#include "game/ending/EndingHub.h"

namespace game {

void MoveToWards::reflect(eng::Reflector& r) { r.field("duration", duration, {0, 10}); }

void MoveToWards::awake() { startRoutine(Move()); }

eng::Routine MoveToWards::Move() {
    initPos = transform().position();
    EndingHub* manager = EndingHub::Instance();
    KeyBar* bar = manager ? manager->m_Keybar.get() : nullptr;
    if (bar) bar->gameObject().setActive(true);

    co_await eng::seconds(kAimDelay);
    manager = EndingHub::Instance();
    bar = manager ? manager->m_Keybar.get() : nullptr;
    targetPos = initPos;
    if (manager && bar && !bar->keys.empty()) {
        // Held 0 gives index 0 and held 5 gives 2; a bar with two icons caps that at 1.
        const int slot = std::clamp(manager->Keys(), 0, KeyBar::kSlots - 1);
        const std::size_t index = std::min(static_cast<std::size_t>(slot), bar->keys.size() - 1);
        if (eng::GameObject* icon = bar->keys[index].get()) targetPos = icon->transform().position();
    }

    float t = 0;
    while (t < 1) {
        // A flight of no duration lands at once.
        t += duration > 0 ? time().deltaTime / duration : 1;
        transform().setPosition(eng::math::lerp(initPos, targetPos, std::clamp(t, 0.0f, 1.0f)));
        co_await eng::nextFrame();
    }

    if ((manager = EndingHub::Instance())) {
        manager->SetKeys(GameData::ClampedSum(manager->Keys(), 1));
        // This wait runs on the bar, so switching the key off below does not cut it short.
        if (KeyBar* keys = manager->m_Keybar.get()) keys->HideWithDelay(kHideDelay);
    }
    gameObject().setActive(false);
}

}  // namespace game

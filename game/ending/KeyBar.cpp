#include "game/ending/KeyBar.h"

#include <algorithm>

#include "game/ending/EndingHub.h"

namespace game {

void KeyBar::reflect(eng::Reflector& r) { r.field("keys", keys); }

void KeyBar::awake() { showHeldKeys(); }

void KeyBar::start() { showHeldKeys(); }

void KeyBar::showHeldKeys() {
    // Without a GameManager no key can be held.
    const EndingHub* manager = EndingHub::Instance();
    ShowKeys(manager ? manager->Keys() : 0);
}

void KeyBar::ShowKeys(int held) {
    for (const eng::Ref<eng::GameObject>& icon : keys)
        if (eng::GameObject* o = icon.get()) o->setActive(false);
    // More keys than slots keep every slot lit.
    const auto lit = static_cast<std::size_t>(std::clamp(held, 0, kSlots));
    for (std::size_t slot = 0; slot < lit && slot < keys.size(); ++slot)
        if (eng::GameObject* o = keys[slot].get()) o->setActive(true);
}

void KeyBar::HideWithDelay(float delay) {
    // A bar that is not showing cannot run a sequence, and is hidden already.
    if (!gameObject().activeInHierarchy()) {
        gameObject().setActive(false);
        return;
    }
    startRoutine(DisableObj(delay));
}

eng::Routine KeyBar::DisableObj(float delay) {
    co_await eng::seconds(delay);
    gameObject().setActive(false);
}

}  // namespace game

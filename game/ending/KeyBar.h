#pragma once
// The key bar of the in-run interface: three slots whose icons show the keys
// collected towards the chest room. The bar lights its icons itself when it is
// created, so it never shows keys the player does not hold, whatever state the
// scene left the icons in; GameManager's Keys setter refreshes it afterwards.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class KeyBar : public eng::ComponentOf<KeyBar> {
public:
    // --- Designer-set ---
    std::vector<eng::Ref<eng::GameObject>> keys;  // the slot icons; indices beyond 2 are never lit

    static constexpr int kSlots = 3;

    // Every icon off, then icon min(i, 2) on for each i below held: icons 0 up to
    // min(held, 3) - 1.
    void ShowKeys(int held);
    // Deactivates the bar after delay seconds of game time.
    void HideWithDelay(float delay);

    void reflect(eng::Reflector& r) override;
    // Both light the held keys: awake for a scene whose icons are listed before
    // the bar is created (content), start for one that lists them afterwards
    // (a scene built in code). Either comes before the bar is first drawn.
    void awake() override;
    void start() override;

private:
    void showHeldKeys();
    eng::Routine DisableObj(float delay);
};

}  // namespace game

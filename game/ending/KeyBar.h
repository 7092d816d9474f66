#pragma once
// Still to come: lighting the held keys when the bar is created, and hiding it after a delay (HideWithDelay).
// The key bar of the in-run interface: three slots whose icons show the keys
// collected towards the chest room.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class KeyBar : public eng::ComponentOf<KeyBar> {
public:
    // --- Designer-set ---
    std::vector<eng::Ref<eng::GameObject>> keys;  // the slot icons; indices beyond 2 are never lit

    void reflect(eng::Reflector& r) override;
};

}  // namespace game

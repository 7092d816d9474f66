#pragma once
// Reveals a list of objects one after another: all hidden when this is
// enabled, then each shown its own wait after the one before it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/presentation/ObjectsToShow.h"

namespace game {

class EnableWithDelay : public eng::ComponentOf<EnableWithDelay> {
public:
    // --- Designer-set ---
    std::vector<game::ObjectsToShow> ObjectsToShow;  // in the order they show

    // Waits each entry's time, shows it, then waits a frame before the next.
    eng::Routine ShowButton(std::vector<game::ObjectsToShow> list);
    void delay(int index);  // shows entry `index`

    void onEnable() override;
    void reflect(eng::Reflector& r) override;
};

}  // namespace game

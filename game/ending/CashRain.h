#pragma once
// Falling cash notes: for as long as the object lives, a random note from `cash`
// is cloned two units above it every one or two seconds. The notes fall by
// themselves (their templates carry the motion).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class CashRain : public eng::ComponentOf<CashRain> {
public:
    // --- Designer-set ---
    std::vector<eng::Ref<eng::GameObject>> cash;  // the note templates, picked uniformly

    static constexpr float kDropHeight = 2;  // world units above the object a note appears

    // Clones one random note at (x, y + 2, 0) of this object, unrotated, as its child.
    // Nothing when the list is empty or the picked entry is gone; returns the clone.
    eng::GameObject* DropOne();
    eng::Routine Rain();

    void reflect(eng::Reflector& r) override;
    void awake() override;
};

}  // namespace game

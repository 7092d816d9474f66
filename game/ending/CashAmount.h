#pragma once
// One cash label: "$" and an amount over a cake, green or red. While active it
// plays its own rise-and-fade animation, whose "DisableObject" event puts the
// label back into CashAnim's pool by deactivating it. CashAnim places the label
// over its cake; the animation moves the label from there (its position tracks
// on the label itself count as steps, not places), so the label stays over the cake.
#include <cstdint>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {
class Text;
}

namespace game {

class CashAmount : public eng::ComponentOf<CashAmount> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Text> txt;  // shows the amount

    // Deactivates the label; the end of its animation calls it.
    void DisableObject();

    // How a label reads an amount: "$10", and "-$10" below zero.
    static std::string AmountText(std::int64_t amount);

    // A ready-made rise-and-fade for label templates: the object at `textPath`
    // (relative to the label, "" = the label itself) rises by `risePixels` while
    // it pops to full size and back to nothing, then "DisableObject" fires at
    // `seconds`. On the label itself the rise starts from where it was placed
    // and counts screen pixels; on a child, from the child's own place.
    static eng::AnimatorController RiseAndFade(const std::string& textPath = "", float seconds = 1.0f,
                                               float risePixels = 120.0f);

    void reflect(eng::Reflector& r) override;
    // Hooks the animator on the label (if any) to DisableObject and makes its
    // position tracks move the label from where it is placed.
    void awake() override;
};

}  // namespace game

#pragma once
// The popup the finish line opens when the stack carries a spoiled cake. The
// player swaps the decoration of every cake for one of two ready-made sets, and
// the level can still be completed; or closes it, and the ending fails the
// level with the end screen titled "You Burnt All Cakes". Either way the
// customer ending starts, and the first choice is final.
//
// Scene wiring: the two set buttons call OnCakeSetOne / OnCakeSetTwo (directly
// or as the reward of a video), the close button calls Cross. The component
// sits on the popup's own object, GameManager's cakeUpgradeScreen.
// (Memory is freed as it goes here; there is no collector to run when it shows or hides.)
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class CupReference;
class EndingHub;

class CakeSelectionPopUp : public eng::ComponentOf<CakeSelectionPopUp> {
public:
    static constexpr float kSettleSeconds = 0.5f;  // how long the set's sequence lingers on GameManager

    void OnCakeSetOne();
    void OnCakeSetTwo();
    void Cross();
    bool chosen() const { return chosen_; }

    void onEnable() override;

private:
    using SetChoice = void (CupReference::*)();
    void chooseSet(SetChoice select);
    // Runs on GameManager, so hiding the popup does not end it.
    static eng::Routine applySet(eng::Ref<EndingHub> manager, eng::Ref<eng::GameObject> popup, SetChoice select);
    EndingHub* manager() const;  // null, with an error naming the popup, when the scene has none
    bool claimChoice();            // false once a choice was made: the outcome is final

    bool chosen_ = false;
};

}  // namespace game

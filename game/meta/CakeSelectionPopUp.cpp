/*
 * Carries out the player's single choice on the popup and starts the customer ending. Both paths
 * fetch the EndingHub, claim the choice, hide the popup and set canLvlFailed, false for a set and
 * true for Cross. A set choice runs as a coroutine on the hub, while Cross finishes within its own
 * call.
 */
#include "game/meta/CakeSelectionPopUp.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/cakes/CupReference.h"
#include "game/ending/CustomerEndingRef.h"
#include "game/ending/EndingHub.h"
#include "game/runner/PlayerMovement.h"

namespace game {

namespace {

void startEnding(EndingHub& manager, const char* caller) {
    if (CustomerEndingRef* ending = manager.customerEnding.get())
        ending->OnEndingStart();
    else
        eng::log::error(std::string("CakeSelectionPopUp ") + caller +
                        ": GameManager has no customerEnding, so the ending cannot start");
}

}  // namespace

// Each time the popup is shown one new choice is allowed.
void CakeSelectionPopUp::onEnable() { chosen_ = false; }

EndingHub* CakeSelectionPopUp::manager() const {
    EndingHub* found = EndingHub::Instance();
    if (!found) eng::log::error("CakeSelectionPopUp on '" + name() + "': the scene has no GameManager");
    return found;
}

bool CakeSelectionPopUp::claimChoice() {
    if (chosen_) return false;
    chosen_ = true;
    return true;
}

void CakeSelectionPopUp::OnCakeSetOne() { chooseSet(&CupReference::SelectCakeSetOne); }

void CakeSelectionPopUp::OnCakeSetTwo() { chooseSet(&CupReference::SelectCakeSetTwo); }

void CakeSelectionPopUp::chooseSet(SetChoice select) {
    EndingHub* hub = manager();
    // The hub is looked up before the choice is claimed, so a press that finds no hub does not use
    // the choice up.
    if (!hub || !claimChoice()) return;
    hub->startRoutine(applySet(hub, &gameObject(), select));
}

eng::Routine CakeSelectionPopUp::applySet(eng::Ref<EndingHub> manager, eng::Ref<eng::GameObject> popup,
                                          SetChoice select) {
    PlayerMovement* player = manager->Player.get();
    // select points to a CupReference method, so both sets share this sequence. A missing stack is
    // logged, yet the popup still closes and the ending still starts.
    if (CupReference* stack = player ? player->CakeRef.get() : nullptr)
        (stack->*select)();
    else
        eng::log::error("CakeSelectionPopUp: no runner stack (GameManager Player CakeRef) to redecorate");
    if (eng::GameObject* shown = popup.get()) shown->setActive(false);
    startEnding(*manager, "set choice");
    manager->canLvlFailed = false;
    co_await eng::seconds(kSettleSeconds);
}

void CakeSelectionPopUp::Cross() {
    EndingHub* hub = manager();
    if (!hub || !claimChoice()) return;
    hub->showBurntCakesTitle();
    gameObject().setActive(false);
    // Set before the ending starts, so OnEndingStart already finds it true.
    hub->canLvlFailed = true;
    startEnding(*hub, "Cross");
}

}  // namespace game

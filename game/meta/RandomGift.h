#pragma once
// The menu's gift button. It counts down five hours of play time (time outside
// the game does not count), stored after every tick; when the count runs out
// the gift is ready: the button shines and shows its ready text, and the popup
// opens the gift. Collecting pays the popup's amount (or twice it) once and
// starts a new count.
//
// One tick a second of game time: 5:0:0, 4:59:60, 4:59:59 ... (each field in
// plain decimal); the gift arrives after 14,161 ticks.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StoreKeys.h"
#include "game/meta/CoundownTime.h"

namespace game {

class CoinsGenerator;

class RandomGift : public eng::ComponentOf<RandomGift> {
public:
    static constexpr const char* kAvailableKey = keys::GiftCollected;  // 1 while a gift waits

    // --- Designer-set ---
    eng::Ref<CoinsGenerator> coinGenerator;  // the fountain on collection
    eng::Ref<eng::GameObject> box, cap;      // the gift picture (not driven)
    eng::Ref<eng::Text> Timertxt;            // the countdown on the button
    eng::Ref<eng::Text> PopupTimerTxt;       // the same countdown in the popup
    eng::Ref<eng::Text> ReadyTxt;            // shown while the gift is ready
    eng::Ref<eng::Button> button;
    eng::Ref<eng::GameObject> shine;         // glow while the gift is ready
    bool Test = false;                       // the gift is ready at once

    eng::Ref<eng::Animator> anim;  // taken from this object at start; bool "GiftAvailable"
    CoundownTime m_time;

    static bool RandomGiftAvailable();
    static void SetRandomGiftAvailable(bool value);

    void SetTimer(int hours, int minutes, int seconds);
    void ResetTimer();  // a full count: 5:0:0
    void UpdateTimer();
    // The shown text of a count: "5:0:0", "4:59:60".
    static std::string TimerText(int hours, int minutes, int seconds);

    void CollectGift();    // pays the drawn amount with a fountain
    void CollectGift2x();  // pays twice the drawn amount
    void HidePopup() {}    // does nothing (scheduled after a collection)

    void start() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Routine Countdown();
    eng::Routine Gift();
    void tick();
    bool takeGift();  // false when no gift waits: nothing is paid twice
    void setAnimBool(bool value);
};

}  // namespace game

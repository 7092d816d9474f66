#pragma once
// The random gift's popup. It draws the gift's coin amount when it is created
// (a multiple of MultipleOf from minAmount up to maxAmount, exclusive) and
// hands it to GameManager. Opened with the gift ready, it unwraps the gift and
// shows the amount 2 s later; opened before, it shows the countdown, a close
// button and the offer to collect before time. A popup left open when the
// count runs out unwraps the gift then.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class RandomGiftPopup : public eng::ComponentOf<RandomGiftPopup> {
public:
    static constexpr float kRevealSeconds = 2;

    // --- Designer-set ---
    eng::Ref<eng::GameObject> reward;                   // the revealed reward
    eng::Ref<eng::GameObject> gift;                     // the closed gift
    eng::Ref<eng::GameObject> confetti;
    eng::Ref<eng::GameObject> closeButton;
    eng::Ref<eng::GameObject> CollectBeforeTimeButton;  // the offer to collect before time
    eng::Ref<eng::Text> amount;                         // the reward amount
    eng::Ref<eng::Text> timertxt;                       // the countdown
    int minAmount = 100, maxAmount = 500, MultipleOf = 50;  // bounds and step of the reward

    eng::Ref<eng::Animator> anim;  // the opening animation, taken from this object

    // A draw from minAmount up to maxAmount (exclusive), cut down to a multiple of MultipleOf.
    int RandomReward();
    void GetGift();
    void Reset();
    void ShowReward();
    void PlayParticles();

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    bool opening_ = false;  // stands in for the animator's enabled flag when there is none
    void setOpening(bool value);
};

}  // namespace game

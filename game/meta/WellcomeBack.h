#pragma once
// The multiplier gift: a needle swings across a meter (x5 in the middle, x4
// beside it, x3 at the ends). Collecting opens the gift and shows a random
// amount times the multiplier under the needle; the multiplied collect stops
// the needle first. The amount shown is the amount credited, once per opening.
//
//   |needle x| < 0.25 x MaxDistance      X5
//   |needle x| < 2/3 x MaxDistance       X4
//   otherwise                            X3
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class CoinsGenerator;

class WellcomeBack : public eng::ComponentOf<WellcomeBack> {
public:
    // --- Designer-set ---
    eng::Ref<CoinsGenerator> coinGenerator;
    eng::Ref<eng::GameObject> confettiParticles;
    eng::Ref<eng::Text> RewardAmount;      // the revealed amount
    eng::Ref<eng::Animator> Giftanim;      // bool "Open"
    eng::AnimationCurve Behavior;          // meter phase (-1..1) -> position factor
    eng::Ref<eng::Transform> Indicator;    // the needle; its local x is driven
    eng::Ref<eng::Button> collect, collectMulti;
    float MaxDistance = 140;               // = 140, meter half-width used for the zones
    eng::Ref<eng::Text> multiplyText;      // "X" and the multiplier
    float speed = 1;                       // phase units per second
    float Distance = 140;                  // needle travel
    int minAmount = 20, MaxAmount = 60, mulipleOf = 10;  // bounds and step of the amount

    // --- State ---
    int multiply = 1;  // = 1, the multiplier under the needle
    float value = -1, dir = 1;
    int randomAmount = 0;  // the last amount drawn

    // The multiplier of a needle position.
    static int MultiplierAt(float needleX, float maxDistance);
    int RandomGift();
    void CollectReward();
    void CollectReward2x();  // stops the needle where it is

    void onEnable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Routine ShowReward();
    bool opening_ = false;  // this opening has started: it pays once
};

}  // namespace game

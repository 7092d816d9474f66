#pragma once
// The fixed offer of the level-complete screen: claim the level's reward, or
// watch a video for `multiply` times as much. Either path pays once, sets off the
// coin fountain and reloads the game scene three seconds later, into the next level.
//   open (both buttons live) -> paid (buttons dead, reload pending)
// Reopening the screen starts it afresh.
//
// Scene wiring: MultiBtn asks for a rewarded video whose reward calls Rewarded;
// NormalBtn calls NormalReward.
#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class CoinsGenerator;

class MultiReward : public eng::ComponentOf<MultiReward> {
public:
    // --- Designer-set ---
    float value = 0;                   // kept for the scene, not read
    eng::AnimationCurve Behavior;      // kept for the scene, not read
    int multiply = 5;                  // = 5, the video's multiplier
    eng::Ref<eng::Button> MultiBtn;    // watch the video
    eng::Ref<eng::Button> NormalBtn;   // plain claim
    eng::Ref<eng::Text> MultipleText;  // the multiplied amount
    eng::Ref<eng::Text> NoramlText;    // kept for the scene, not written
    int PriceAmount = 0;               // the level's reward, taken when the screen opens
    eng::Ref<CoinsGenerator> coinsGen; // the fountain of this screen

    static constexpr float kReloadDelay = 3;  // seconds from the payment to the next level

    // The reward of the video: PriceAmount x multiply.
    void Rewarded();
    // The plain claim: PriceAmount.
    void NormalReward();
    // Reports "LVL_<n> Complete_Next" and reloads the game scene.
    void RestartLevel();
    bool paid() const { return paid_; }

    void reflect(eng::Reflector& r) override;
    void onEnable() override;

private:
    void pay(int amount);

    bool paid_ = false;  // a second reward (a late video, a direct call) pays nothing
};

}  // namespace game

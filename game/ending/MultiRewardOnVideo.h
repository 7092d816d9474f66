#pragma once
// The needle screen: a needle swings over a scale of zones and the zone under
// it sets the multiplier. Pressing the watch-video button freezes the needle for
// three seconds, long enough for the video to begin; the reward pays the
// multiplier under the needle when it arrives. With isCakereward set the same
// scale offers 2, 4 or 8 extra cakes for the stack instead of coins.
//
//   zone     |local x|        money  cakes, card shown
//   centre   below 50          4      8, card3
//   middle   50 to below 150   3      4, card2
//   outer    150 and above     2      2, card1
//
//   swinging (dir +-1) -> frozen (press; dir 0) -> swinging again 3 s later,
//                      or paid (frozen for good, buttons dead)
// A money payment reloads the game scene three seconds later; cakes reload nothing.
//
// Scene wiring: MultiBtn's press calls OnPressWatchVideo and asks for a rewarded
// video whose reward calls Rewarded (money) or CakeReward (cakes).
#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class CoinsGenerator;

class MultiRewardOnVideo : public eng::ComponentOf<MultiRewardOnVideo> {
public:
    // What the scale gives at one needle position.
    struct Zone {
        int money;  // coin multiplier
        int cakes;  // cakes of the cake offer
        int card;   // 1, 2 or 3: the card shown by the cake offer
    };
    // The zone under a needle standing at local x.
    static Zone zoneAt(float localX);

    // --- Designer-set ---
    eng::Ref<eng::Transform> Indicator;  // the needle
    float value = -1;                    // the needle's phase, -1..1
    float Distance = 0;                  // needle local x per unit of Behavior
    float speed = 0;                     // phase units per second
    float dir = 1;                       // +1 or -1 while swinging, 0 while frozen
    eng::AnimationCurve Behavior;        // phase -> needle position, as a fraction of Distance
    eng::Ref<eng::Text> AmountTxt;       // optional: "+" and the multiplied amount
    eng::Ref<eng::Text> multipleText;    // "X" and the multiplier
    float MaxDis = 0;                    // kept for the scene, not read
    int multiply = 0;                    // the multiplier (or cakes) under the needle
    int PriceAmount = 0;                 // the level's reward, taken when the screen opens
    eng::Ref<eng::Button> MultiBtn;      // watch the video (optional for the cake offer)
    eng::Ref<eng::Button> NormalBtn;     // the plain button (optional for the cake offer)
    eng::Ref<CoinsGenerator> coinsGen;   // the fountain of this screen
    bool isCakereward = false;           // the cake offer
    eng::Ref<eng::GameObject> card1;     // 2 cakes
    eng::Ref<eng::GameObject> card2;     // 4 cakes
    eng::Ref<eng::GameObject> card3;     // 8 cakes

    static constexpr float kResumeDelay = 3;  // seconds the needle waits for a reward after the press
    static constexpr float kReloadDelay = 3;  // seconds from a money payment to the next level

    void OnPressWatchVideo();
    // The needle swings on (no reward came in time).
    void Resume();
    // The money reward: multiply x PriceAmount.
    void Rewarded();
    // The cake reward: multiply new cakes on the runner's stack.
    void CakeReward();
    void RestartLevel();
    bool paid() const { return paid_; }

    void reflect(eng::Reflector& r) override;
    void onEnable() override;
    void update() override;

private:
    bool settle();  // freezes the needle for good; false when the screen has already paid
    void showZone(const Zone& zone);

    bool paid_ = false;  // a second reward (a late video, a direct call) pays nothing
};

}  // namespace game

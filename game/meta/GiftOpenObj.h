#pragma once
// The gift box panel. When its wall-clock wait is over the box opens by itself
// and offers 200 coins (400 for a video); while the wait runs it shows the
// countdown and an offer to open it early. Claiming restarts the wait and closes
// the panel five seconds later; one opening pays once.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/meta/GiftReveal.h"

namespace game {

class CoinsGenerator;
class TimerControl1;

class GiftOpenObj : public eng::ComponentOf<GiftOpenObj> {
public:
    static constexpr int kPlainCoins = 200;
    static constexpr int kDoubleCoins = 400;
    static constexpr float kCloseSeconds = 5;

    // --- Designer-set ---
    eng::Ref<eng::AudioSource> GifOpen, GifBurst;
    eng::Ref<eng::Animator> GiftBox;        // trigger "GifOpen"
    eng::Ref<eng::Transform> Gift_Give;     // the contents, scaled from 0 to 1 when given
    eng::Ref<eng::GameObject> AfterTime_Items;   // the collect buttons shown after opening
    eng::Ref<eng::GameObject> BeforeTime_Items;  // the open-early offer while the wait runs
    eng::Ref<eng::GameObject> TimerTxt;     // the countdown
    eng::Ref<CoinsGenerator> CoinGen;       // the coin fountain
    eng::Ref<TimerControl1> _TimerControl1;  // the box's wait

    void CollectClick();  // 200 coins
    void Claim2X();       // 400 coins (the reward of a video)
    void ClaimBefore();   // opens the box before its time

    bool paid() const { return paid_; }

    void onEnable() override;
    void reflect(eng::Reflector& r) override;

private:
    void claim(int coins);
    void openBox();
    eng::Routine closeItself(float seconds);
    bool paid_ = false;  // this opening has paid
};

}  // namespace game

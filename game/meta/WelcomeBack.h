#pragma once
// The welcome-back gift: raised when its wall-clock wait is over, it opens a
// box worth 50 coins per visit (50, 100, 150...). Collecting credits the amount
// shown (twice that for a video), once; closing counts the visit and restarts
// the wait.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/data/StoreKeys.h"
#include "game/meta/GiftReveal.h"

namespace game {

class DayControler;

class WelcomeBack : public eng::ComponentOf<WelcomeBack> {
public:
    static constexpr int kCoinsPerVisit = 50;
    static constexpr float kCloseSeconds = 5;
    static constexpr const char* kCounterKey = keys::WelcomeCounter;  // visits, 1 when missing
    static constexpr const char* kAddGiftKey = keys::AddWelcomeGift;  // read, not used

    // --- Designer-set ---
    eng::Ref<eng::AudioSource> GifOpen, GifBurst;
    eng::Ref<eng::Animator> GiftBox;         // trigger "GifOpen"
    eng::Ref<eng::Transform> Gift_Give;      // the contents, scaled to 1.5 when given
    eng::Ref<eng::GameObject> CoinGen;       // a coin effect shown on collection
    eng::Ref<eng::Text> GemTxt;              // shows GemCount
    eng::Ref<DayControler> _DayControler;    // the welcome-back wait
    eng::Ref<eng::GameObject> AllBtns;       // the collect buttons

    int GemCount = 0;  // the amount shown

    void CollectClick();  // credits GemCount
    void Claim2X();       // credits twice GemCount (the reward of a video)

    void start() override;
    void onEnable() override;
    void reflect(eng::Reflector& r) override;

private:
    void collect(int coins);
    eng::Routine closeItself(float seconds);
    bool collected_ = false;  // this visit has paid
};

}  // namespace game

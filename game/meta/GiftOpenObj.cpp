/*
 * Drives one opening of the gift box, from enabling the panel to closing it. onEnable resets the
 * look, then either starts the shared reveal or shows the countdown with the early offer,
 * depending on TimerControl1's completion flag. ClaimBefore leads to the same reveal, and both
 * collect buttons end in claim, where paid_ guards the payout.
 */
#include "game/meta/GiftOpenObj.h"

#include "game/ending/CoinsGenerator.h"
#include "game/data/GameData.h"
#include "game/meta/TimerControl1.h"

namespace game {

namespace {
void show(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

void GiftOpenObj::onEnable() {
    // Cleared on each enabling, so every showing of the panel can pay once.
    paid_ = false;
    show(AfterTime_Items, false);
    show(BeforeTime_Items, false);
    // The reveal grows the contents from this zero scale; without the reset a reopened panel would
    // show them at once.
    if (eng::Transform* give = Gift_Give.get()) give->setLocalScale(eng::Vec3(0));
    if (eng::Animator* box = GiftBox.get()) box->rebind();
    if (TimerControl1::GiftTimeComplete) {
        openBox();
    } else {
        show(TimerTxt, true);
        show(BeforeTime_Items, true);
    }
}

void GiftOpenObj::openBox() {
    startRoutine(revealGift({GifOpen, GifBurst, GiftBox, Gift_Give, AfterTime_Items, TimerTxt}, GiftRevealTiming{}));
}

void GiftOpenObj::CollectClick() { claim(kPlainCoins); }

void GiftOpenObj::Claim2X() { claim(kDoubleCoins); }

void GiftOpenObj::claim(int coins) {
    if (paid_) return;  // a second tap on the same opening
    paid_ = true;
    if (CoinsGenerator* fountain = CoinGen.get()) fountain->Generate(nullptr, 0);
    // The coins are added here, whether or not a fountain is set.
    GameData::AddCoins(coins);
    show(AfterTime_Items, false);
    show(BeforeTime_Items, false);
    if (TimerControl1* timer = _TimerControl1.get()) timer->ResetTimer();
    startRoutine(closeItself(kCloseSeconds));
}

void GiftOpenObj::ClaimBefore() {
    show(AfterTime_Items, false);
    show(BeforeTime_Items, false);
    show(TimerTxt, false);
    if (eng::Animator* box = GiftBox.get()) box->setTrigger("GifOpen");
    // The wait restarts when the box is opened early, and again when its coins are claimed.
    if (TimerControl1* timer = _TimerControl1.get()) timer->ResetTimer();
    openBox();
}

eng::Routine GiftOpenObj::closeItself(float seconds) {
    co_await eng::seconds(seconds);
    gameObject().setActive(false);
}

void GiftOpenObj::reflect(eng::Reflector& r) {
    r.field("GifOpen", GifOpen);
    r.field("GifBurst", GifBurst);
    r.field("GiftBox", GiftBox);
    r.field("Gift_Give", Gift_Give);
    r.field("AfterTime_Items", AfterTime_Items);
    r.field("BeforeTime_Items", BeforeTime_Items);
    r.field("TimerTxt", TimerTxt);
    r.field("CoinGen", CoinGen);
    r.field("_TimerControl1", _TimerControl1);
}

}  // namespace game

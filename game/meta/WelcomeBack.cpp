/*
 * Runs one visit of the gift from reveal to close. Enabling the object works out the amount, hides
 * the buttons and starts the reveal routine. Both collect buttons lead to collect, which pays and
 * starts closeItself; that counts the visit, restarts the wait and finally disables the object.
 * Enabling it again re-arms the payment.
 */
#include "game/meta/WelcomeBack.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"
#include "game/meta/DayControler.h"

namespace game {

void WelcomeBack::start() { eng::tween::scale(transform(), 1, 0.2f); }

void WelcomeBack::onEnable() {
    collected_ = false;
    eng::PrefsStore& store = GameData::Store();
    if (!store.hasKey(kCounterKey)) store.setInt(kCounterKey, 1);
    (void)store.getInt(kAddGiftKey, 0);
    if (eng::GameObject* buttons = AllBtns.get()) buttons->setActive(false);
    // The contents start at zero size, so nothing shows before the reveal scales them up.
    if (eng::Transform* give = Gift_Give.get()) give->setLocalScale(eng::Vec3(0));
    // A damaged counter still shows (and pays) at least one visit's worth.
    GemCount = std::max(store.getInt(kCounterKey, 1), 1) * kCoinsPerVisit;
    if (eng::Text* text = GemTxt.get()) text->text = std::to_string(GemCount);
    GiftRevealTiming timing;
    timing.openDelay = 1;
    timing.giveScale = 1.5f;
    timing.itemsDelay = 0.32f;
    timing.scaleBySoundSetting = false;
    startRoutine(revealGift({GifOpen, GifBurst, GiftBox, Gift_Give, AllBtns, nullptr}, timing));
}

void WelcomeBack::CollectClick() { collect(GemCount); }

void WelcomeBack::Claim2X() { collect(2 * GemCount); }

void WelcomeBack::collect(int coins) {
    if (collected_) return;
    // Set before paying, as the object stays active for the closing seconds and a second press
    // must not pay again.
    collected_ = true;
    if (eng::GameObject* effect = CoinGen.get()) effect->setActive(true);
    GameData::AddCoins(coins);
    startRoutine(closeItself(kCloseSeconds));
}

eng::Routine WelcomeBack::closeItself(float seconds) {
    eng::PrefsStore& store = GameData::Store();
    // The visit is counted on collection, not on showing, so a gift left uncollected offers the
    // same amount next time. GemCount is already fixed and does not change with it.
    store.setInt(kCounterKey, std::max(store.getInt(kCounterKey, 1), 1) + 1);
    if (eng::GameObject* buttons = AllBtns.get()) buttons->setActive(false);
    // The new wait starts before the closing pause, so those five seconds are part of it.
    if (DayControler* timer = _DayControler.get()) timer->ResetTimer();
    co_await eng::seconds(seconds);
    gameObject().setActive(false);
}

void WelcomeBack::reflect(eng::Reflector& r) {
    r.field("GifOpen", GifOpen);
    r.field("GifBurst", GifBurst);
    r.field("GiftBox", GiftBox);
    r.field("Gift_Give", Gift_Give);
    r.field("CoinGen", CoinGen);
    r.field("GemTxt", GemTxt);
    r.field("_DayControler", _DayControler);
    r.field("AllBtns", AllBtns);
    r.field("GemCount", GemCount);
}

}  // namespace game

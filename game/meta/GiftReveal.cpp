/*
 * Plays the gift opening as one coroutine, pausing between steps and skipping any part that is not
 * set. Parts and timings are taken by value, so they outlive the caller's temporaries across the
 * waits.
 */
#include "game/meta/GiftReveal.h"

#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"

namespace game {

namespace {
void play(const eng::Ref<eng::AudioSource>& source, bool scaleBySoundSetting) {
    eng::AudioSource* s = source.get();
    if (!s) return;
    if (scaleBySoundSetting) s->volume *= static_cast<float>(GameData::SoundVolume());
    s->play();
}
}  // namespace

eng::Routine revealGift(GiftRevealParts parts, GiftRevealTiming timing) {
    co_await eng::seconds(timing.openDelay);
    if (eng::Animator* box = parts.box.get()) box->setTrigger("GifOpen");
    if (eng::GameObject* hide = parts.hideOnOpen.get()) hide->setActive(false);
    play(parts.open, timing.scaleBySoundSetting);
    co_await eng::seconds(timing.burstDelay);
    play(parts.burst, timing.scaleBySoundSetting);
    co_await eng::seconds(timing.giveDelay);
    // The tween is started, not awaited: by default growth takes 0.3 s and the buttons follow 0.4
    // s after its start, 1.8 s into the reveal.
    if (eng::Transform* give = parts.give.get()) eng::tween::scale(*give, timing.giveScale, timing.giveSeconds);
    co_await eng::seconds(timing.itemsDelay);
    if (eng::GameObject* items = parts.items.get()) items->setActive(true);
}

}  // namespace game

/*
 * Coroutine that waits kDelaySeconds, then plays the source if one is set.
 */
#include "game/meta/GifSound.h"

namespace game {

eng::Routine GifSound::GifSoundPlay() {
    co_await eng::seconds(kDelaySeconds);
    if (eng::AudioSource* source = GifOpen.get()) source->play();
}

}  // namespace game

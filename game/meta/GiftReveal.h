#pragma once
// The opening of a gift that the gift box and the welcome-back gift share: a
// pause, the box's "GifOpen" trigger with the opening sound, the burst, then the
// contents growing in and the collect buttons appearing. The two differ only in
// their timings, the contents' size and whether the sound setting scales the
// sources (the gift box's do, and stay scaled while the panel exists).
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/sound/AudioSource.h"

namespace game {

struct GiftRevealParts {
    eng::Ref<eng::AudioSource> open, burst;  // opening and burst sounds (optional)
    eng::Ref<eng::Animator> box;             // trigger "GifOpen" (optional)
    eng::Ref<eng::Transform> give;           // the contents, grown from 0
    eng::Ref<eng::GameObject> items;         // the collect buttons, shown last
    eng::Ref<eng::GameObject> hideOnOpen;    // hidden when the box opens (the countdown)
};

struct GiftRevealTiming {
    float openDelay = 0.5f;    // s before the box opens
    float burstDelay = 0.7f;   // s from the opening to the burst
    float giveDelay = 0.2f;    // s from the burst to the contents growing
    float giveScale = 1;       // the contents' final scale
    float giveSeconds = 0.3f;  // s the contents take to grow
    float itemsDelay = 0.4f;   // s from the growth starting to the buttons
    bool scaleBySoundSetting = true;  // multiply the sources' volumes by SoundVolume
};

eng::Routine revealGift(GiftRevealParts parts, GiftRevealTiming timing);

}  // namespace game

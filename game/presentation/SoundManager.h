#pragma once
// The one place that plays sound. Callers ask by SoundType and a volume factor;
// the manager picks one of the entry's clips, applies the player's sound setting
// (GameData::SoundVolume, read as each sound starts) and keeps one entry from
// sounding more than once per 0.1 s. It also plays and stops the looping
// background music.
//
// One manager lives for the whole process: the first one marks its root to
// outlive scene loads; a later one destroys its own object at once.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/sound/AudioSource.h"
#include "game/presentation/SoundClass.h"
#include "game/runner/SoundType.h"

namespace game {

class SoundManager : public eng::ComponentOf<SoundManager> {
public:
    // The live manager; reads empty once it is destroyed (and before the first wakes).
    static inline eng::Ref<SoundManager> Instance;

    // --- Designer-set ---
    std::vector<SoundClass> soundData;      // searched in order
    eng::Ref<eng::AudioSource> OneShotSound;  // plays every one-shot; overlapping one-shots mix
    eng::Ref<eng::AudioSource> BgSound;       // the background music; the settings panel sets its volume

    // Plays one sound once: the first entry of `type` whose gate is open, one of
    // its clips at random, at volume scale SoundVolume x vol; closes that entry's
    // gate for 0.1 s. Nothing plays when every entry of the type is gated or none exists.
    void PlayOnShot(SoundType type, float vol);
    // Starts the background music from the first entry of `type` (gated or not):
    // assigns the clip, sets the volume to SoundVolume x vol, plays from the start, loops.
    void PlayBG(SoundType type, float vol);
    // Stops the background music if it is playing.
    void StopBG();
    // Waits t seconds of scaled game time, then runs the callback once.
    eng::Routine Delay(std::function<void()> callback, float t);

    // Forgets the live manager (a fresh process state for tests).
    static void ResetInstance() { Instance = nullptr; }

    void awake() override;
    void onEnable() override;
    void reflect(eng::Reflector& r) override;

    static constexpr float kGateSeconds = 0.1f;  // how long an entry stays gated after it plays
};

}  // namespace game

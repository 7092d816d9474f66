#pragma once
// The game's sounds: every clip synthesised (no asset files), the sound table
// that serves each SoundType from them, and the sound manager's object for the
// game scene. A clip is synthesised once per process, when its samples are
// first needed (a run that nobody hears never needs them).
#include <vector>

#include "engine/core/World.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioMixer.h"
#include "game/presentation/SoundClass.h"

namespace game {

class GameSounds {
public:
    // Every clip the table names, fresh (deferred: synthesised on first need);
    // the same samples every time.
    static std::vector<eng::ClipHandle> makeClips();
    // The process's one set of them, made on first call and shared by every world.
    static const std::vector<eng::ClipHandle>& clips();
    // Puts clips() in the mixer's clip library (replacing clips of the same names).
    static void addClips(eng::AudioMixer& mixer);
    // One entry per SoundType, in SoundType order, naming the clips above.
    static std::vector<SoundClass> soundData();
};

// The process-wide sound manager with the game's sounds: adds the clips to the
// world's mixer, then makes a root "SoundManager" whose children "OneShotSound"
// and "BgSound" carry its two audio sources. When a manager already lives, the
// new object removes itself at the end of the frame, as any duplicate does.
eng::GameObject& buildSoundManager(eng::World& world);

}  // namespace game

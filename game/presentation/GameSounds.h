#pragma once
// The game's sounds: every clip synthesised at start-up (no asset files), the
// sound table that serves each SoundType from them, and the sound manager's
// object for the game scene.
#include <vector>

#include "engine/core/World.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioMixer.h"
#include "game/presentation/SoundClass.h"

namespace game {

class GameSounds {
public:
    // Every clip the table names, freshly synthesised; the same samples every time.
    static std::vector<eng::ClipHandle> makeClips();
    // Puts them in the mixer's clip library (replacing clips of the same names).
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

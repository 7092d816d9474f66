#pragma once
// What the game asks the player to hear and see, named in the game's terms: a
// sound by SoundType, a particle effect by ParticleType, and the background
// music. Gameplay code at any level raises cues here; the presentation installs
// the Cues that plays them (its sound and particle managers) when a manager
// wakes. Until then every cue is silent, as in a scene without presentation.
#include "engine/math/Math.h"
#include "game/runner/ParticleType.h"
#include "game/runner/SoundType.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class Cues {
public:
    virtual ~Cues() = default;

    // One sound once, at volume scale `volume` (0..1, scaled by the sound setting).
    virtual void sound(SoundType type, float volume) = 0;
    // Starts the background music of `type` from its start, looping.
    virtual void startMusic(SoundType type, float volume) = 0;
    // Stops the background music if it is playing.
    virtual void stopMusic() = 0;
    // Sets the background music's volume (0..1) without restarting it.
    virtual void setMusicVolume(float volume) = 0;
    // Shows one effect at world position `at` (Euler degrees `rotation`; both
    // ignored when exactly zero); returns its live object, or null when none shows.
    virtual eng::GameObject* particles(ParticleType type, const eng::Vec3& at, const eng::Vec3& rotation,
                                       eng::Transform* parent) = 0;

    // The installed cues, or silence when none is installed.
    static Cues& current();
    // Routes every cue to `cues` (which must outlive its use); null restores silence.
    static void install(Cues* cues);

    // Shorthands for the common calls.
    static void play(SoundType type, float volume) { current().sound(type, volume); }
    // Unrotated and without a parent.
    static void show(ParticleType type, const eng::Vec3& at) { current().particles(type, at, eng::Vec3(0), nullptr); }
};

}  // namespace game

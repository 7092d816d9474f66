#pragma once
// Plays the game's cues through the process-wide SoundManager and
// ParticleManager; a cue whose manager is gone (or was never made) is skipped.
// Each manager installs it as it becomes the live one.
#include "game/runner/Cues.h"

namespace game {

class ManagerCues final : public Cues {
public:
    void sound(SoundType type, float volume) override;
    void startMusic(SoundType type, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    eng::GameObject* particles(ParticleType type, const eng::Vec3& at, const eng::Vec3& rotation,
                               eng::Transform* parent) override;

    // Routes Cues::current() here.
    static void installOnce();
};

}  // namespace game

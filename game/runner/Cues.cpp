/*
 * Holds the one process-wide pointer that cues are routed through. It starts at a do-nothing
 * implementation, and install swaps null for that same object, so current can dereference it
 * without a check.
 */
#include "game/runner/Cues.h"

namespace game {

namespace {

class Silence final : public Cues {
public:
    void sound(SoundType, float) override {}
    void startMusic(SoundType, float) override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    eng::GameObject* particles(ParticleType, const eng::Vec3&, const eng::Vec3&, eng::Transform*) override {
        return nullptr;
    }
};

Silence silence;
Cues* installed = &silence;

}  // namespace

Cues& Cues::current() { return *installed; }

void Cues::install(Cues* cues) { installed = cues ? cues : &silence; }

}  // namespace game

/*
 * Forwards each cue to whichever manager is live at the moment of the call. The managers are
 * looked up afresh through their static Instance references, so this object keeps no pointer that
 * could dangle after a manager is destroyed. Particle requests hand back the manager's live
 * object, which may be null.
 */
#include "game/presentation/ManagerCues.h"

#include "engine/sound/AudioSource.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"

namespace game {

void ManagerCues::sound(SoundType type, float volume) {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayOnShot(type, volume);
}

void ManagerCues::startMusic(SoundType type, float volume) {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayBG(type, volume);
}

void ManagerCues::stopMusic() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->StopBG();
}

void ManagerCues::setMusicVolume(float volume) {
    // Changes only the music source's volume, so a playing track isn't restarted and one-shots
    // keep their own level.
    if (SoundManager* sounds = SoundManager::Instance.get())
        if (eng::AudioSource* music = sounds->BgSound.get()) music->volume = volume;
}

eng::GameObject* ManagerCues::particles(ParticleType type, const eng::Vec3& at, const eng::Vec3& rotation,
                                        eng::Transform* parent) {
    ParticleManager* effects = ParticleManager::Instance.get();
    return effects ? effects->spawnParticles(type, at, rotation, parent) : nullptr;
}

void ManagerCues::installOnce() {
    // Stateless: one object serves every world and every scene load.
    static ManagerCues cues;
    Cues::install(&cues);
}

}  // namespace game

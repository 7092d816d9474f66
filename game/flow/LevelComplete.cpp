#include "game/flow/LevelComplete.h"

#include "engine/sound/AudioSource.h"
#include "game/flow/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace game {

void LevelComplete::start() {
    // The reward screens play over silence.
    if (SoundManager* sound = SoundManager::Instance.get())
        if (eng::AudioSource* music = sound->BgSound.get(); music && music->isPlaying()) sound->StopBG();
    if (!GameManager::OneLevelPlayed()) GameManager::SetOneLevelPlayed(true);
}

}  // namespace game

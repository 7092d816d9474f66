#include "game/flow/LevelComplete.h"

#include "game/flow/GameManager.h"
#include "game/runner/Cues.h"

namespace game {

void LevelComplete::start() {
    // The reward screens play over silence.
    Cues::current().stopMusic();
    if (!GameManager::OneLevelPlayed()) GameManager::SetOneLevelPlayed(true);
}

}  // namespace game

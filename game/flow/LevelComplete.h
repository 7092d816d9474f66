#pragma once
// Start-up effects of the completion screen, the first time it is shown in the
// scene: the background music stops and the player counts as having played a level.
#include "engine/core/Component.h"

namespace game {

class LevelComplete : public eng::ComponentOf<LevelComplete> {
public:
    void start() override;
};

}  // namespace game

#pragma once
// A plain holder of a speed factor for the scenes.
#include "engine/core/Component.h"

namespace game {

class GameSpeed : public eng::ComponentOf<GameSpeed> {
public:
    float speed = 1;  // = 1

    void reflect(eng::Reflector& r) override;
};

}  // namespace game

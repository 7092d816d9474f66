#pragma once
// Turns its object every frame so that its forward axis points at the main
// camera: signs and labels stay readable wherever the camera goes.
#include "engine/core/Component.h"

namespace game {

class LookAtCamera : public eng::ComponentOf<LookAtCamera> {
public:
    void start() override;
    void update() override;

private:
    eng::Ref<eng::Transform> cam;  // the main camera, taken at start
};

}  // namespace game

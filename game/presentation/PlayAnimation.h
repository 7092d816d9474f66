#pragma once
// Starts one of an animator's numbered states ("B0", "B1", ...) when the
// component starts, so one prop template can play several idle motions.
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

namespace game {

class PlayAnimation : public eng::ComponentOf<PlayAnimation> {
public:
    // --- Designer-set ---
    int animNo = 0;                // plays state "B" + animNo
    eng::Ref<eng::Animator> anim;  // taken from its own object when it starts

    void Animate();

    void start() override;
    void reflect(eng::Reflector& r) override;
};

}  // namespace game

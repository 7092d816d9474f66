#pragma once
// Shows an object a while after this one is shown: hides it when enabled and
// brings it back after `time` seconds of game time.
#include "engine/core/Component.h"

namespace game {

class EnableLater : public eng::ComponentOf<EnableLater> {
public:
    // --- Designer-set ---
    eng::Ref<eng::GameObject> obj;  // the object shown later
    float time = 1;                 // = 1, seconds of game time

    void delay();   // activates obj
    void action();  // takes this object's first child as obj

    void onEnable() override;
    void reflect(eng::Reflector& r) override;
};

}  // namespace game

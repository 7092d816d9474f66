#pragma once
// One entry of EnableWithDelay: an object and how long to wait before it shows.
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace eng {
class GameObject;
}

namespace game {

struct ObjectsToShow {
    eng::Ref<eng::GameObject> obj;  // the object shown
    float time = 0;                 // seconds of game time after the previous entry showed

    void reflect(eng::Reflector& r);
};

}  // namespace game

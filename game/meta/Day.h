#pragma once
// One day of the reward calendar as the designer describes it.
#include <string>

#include "engine/core/Reflect.h"

namespace game {

struct Day {
    int day = 1;       // the number shown after "DAY "
    std::string icon;  // the tile's sprite
    int amount = 0;    // coins paid for this day

    void reflect(eng::Reflector& r) {
        r.field("day", day);
        r.field("icon", icon);
        r.field("amount", amount);
    }
};

}  // namespace game

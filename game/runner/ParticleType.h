#pragma once
// Every particle effect the game asks for. The integer values are part of the
// game's data, so they never change.
#include "engine/core/Reflect.h"

namespace game {

enum class ParticleType {
    CakeHit = 0,      // the stack hits an obstacle; the front cake falls off a ramp
    ItemPick = 1,     // a cake joins the stack (0.5 above it, parented to it)
    Angry = 2,        // a customer's face reaction
    Happy = 3,        // a customer's dance, eat or gift reaction
    PickDollar = 4,   // not shown by any caller
    PickMachine = 5,  // a decoration or machine acts on a cake; a cash pickup
    heartPoof = 6,    // a customer's dance reaction, at the main cake
    AngryBurst = 7,   // a customer's throw or yell reaction
};
SL_ENUM_NAMES(ParticleType, "CakeHit", "ItemPick", "Angry", "Happy", "PickDollar", "PickMachine", "heartPoof",
              "AngryBurst")

inline constexpr int kParticleTypeCount = 8;

}  // namespace game

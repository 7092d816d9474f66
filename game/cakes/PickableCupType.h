#pragma once
// What a track pickup does when a cake touches it. The values are stored in the
// level layouts, so they never change; new kinds go at the end.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace game {

enum class PickableCupType : std::int32_t {
    IncreaseMold = 0,  // a loose cake: joins the stack
    Fill = 1,
    Bake = 2,
    ChangeColor = 3,
    Bunties = 4,
    Cherry = 5,
    ChocoChips = 6,
    ChocoStick = 7,
    Hurdle = 8,  // an obstacle: knocks cakes off
    RoundTopping = 9,
    Star = 10,
    None = 11,  // inert: a cake already on the stack
    Lollipop = 12,
    House = 13,  // the cake-fixing house (one shot, whole stack)
    Rainbow = 14,  // one shot, whole stack
    extraPath = 15,  // the entry of a side path
    Fall = 16,  // a drop-off: the front cake falls
    Sprinkle = 17,
    Strawberry = 18,
    Sell = 19,
    RainbowTopping = 20,  // one shot, whole stack
    Unicorn = 21,  // one shot, whole stack
    Pumpkin = 22,  // one shot, whole stack
    Wings = 23,  // one shot, whole stack
    BreadColor = 24,
    Oreos = 25,
};
SL_ENUM_NAMES(PickableCupType, "IncreaseMold", "Fill", "Bake", "ChangeColor", "Bunties", "Cherry", "ChocoChips",
              "ChocoStick", "Hurdle", "RoundTopping", "Star", "None", "Lollipop", "House", "Rainbow", "extraPath",
              "Fall", "Sprinkle", "Strawberry", "Sell", "RainbowTopping", "Unicorn", "Pumpkin", "Wings",
              "BreadColor", "Oreos")

}  // namespace game

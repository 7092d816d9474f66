#pragma once
// The shop's categories and the buy states of its items. The category names form
// preference keys ("Hands 3" owns item 3, "HandsSlected" holds the selection), so
// they are spelled as stored.
#include <string>

#include "engine/core/Reflect.h"

namespace game {

enum class Category { Hands = 0, Jewellery = 1, Shells = 2 };
SL_ENUM_NAMES(Category, "Hands", "Jewellery", "Shells")

enum class BuyState {
    Unlocked = 0,  // owned, not selected
    Selected = 1,  // owned and selected: one per category, never stored
    Coins = 2,     // locked; bought with coins
    Video = 3,     // locked; unlocked by a rewarded video
};
SL_ENUM_NAMES(BuyState, "Unlocked", "Selected", "Coins", "Video")

inline std::string categoryName(Category c) { return enumNames(c).nameOf(static_cast<int>(c)); }

}  // namespace game

#pragma once
// Every sound the game asks for. The integer values are part of the game's
// data (content files and saved scenes name them), so they never change.
#include "engine/core/Reflect.h"

namespace game {

enum class SoundType {
    OnClick = 0,         // settings panel buttons (1)
    BG = 1,              // background music, through PlayBG (0.25)
    PickGoodObj = 2,     // a cake joins the stack (1)
    PickBadObj = 3,      // a bad topping or a bad bake (1)
    Complete = 4,        // not played by any caller
    Fail = 5,            // the level is failed (1)
    CoinAddition = 6,    // not played by any caller
    CashPickup = 7,      // a cash pickup on the track (0.5)
    ButtonClick = 8,     // settings opens, upgrade buy, watch-video button (1)
    GiftOpen = 9,        // the multiplier gift opens (1)
    KeyPick = 10,        // a key is collected (1)
    poof = 11,           // not played by any caller
    CashMove = 12,       // once per coin-fountain burst (0.2)
    levelComplete = 13,  // the level is completed (0.7)
    machinePick = 14,    // a good topping or a machine acts on a cake (1)
    toppingPick = 15,    // not played by any caller
    Hit = 16,            // an obstacle hit, a cake falls off (1)
    OnReaction = 17,     // a customer starts a reaction (1)
    liquid = 18,         // fill and colour; a good bake (0.5)
    distribution = 19,   // a cake handed to a customer (0.5)
};
SL_ENUM_NAMES(SoundType, "OnClick", "BG", "PickGoodObj", "PickBadObj", "Complete", "Fail", "CoinAddition",
              "CashPickup", "ButtonClick", "GiftOpen", "KeyPick", "poof", "CashMove", "levelComplete",
              "machinePick", "toppingPick", "Hit", "OnReaction", "liquid", "distribution")

inline constexpr int kSoundTypeCount = 20;

}  // namespace game

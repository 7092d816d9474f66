#pragma once
// The keys a game reads. Escape is the phone's back key. Frontends map their
// key codes onto these; anything else is dropped before it reaches the game.
#include "engine/core/Reflect.h"

namespace eng {

enum class Key {
    Escape, Enter, Space, Tab, Backspace,
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // not a key: the number of keys
};
SL_ENUM_NAMES(Key, "Escape", "Enter", "Space", "Tab", "Backspace", "Left", "Right", "Up", "Down", "A", "B", "C",
              "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",
              "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "F1", "F2",
              "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12")

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class MouseButton { Left, Right, Middle };
SL_ENUM_NAMES(MouseButton, "Left", "Right", "Middle")

inline constexpr int kMouseButtonCount = 3;

}  // namespace eng

#pragma once
// One raw input event as a frontend, a bot or a replay file delivers it.
// Positions are screen pixels with the origin at the bottom-left corner, y up.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace eng {

struct InputEvent {
    enum class Type {
        TouchDown,    // id = finger (0 and up), position
        TouchMove,    // id = finger, position
        TouchUp,      // id = finger, position
        TouchCancel,  // id = finger
        MouseMove,    // position
        MouseDown,    // id = MouseButton, position
        MouseUp,      // id = MouseButton, position
        KeyDown,      // id = Key
        KeyUp,        // id = Key
        Screen,       // position = screen size in pixels (width, height)
    };

    Type type = Type::MouseMove;
    int id = 0;
    Vec2 position{0};

    static InputEvent touchDown(int finger, Vec2 p) { return {Type::TouchDown, finger, p}; }
    static InputEvent touchMove(int finger, Vec2 p) { return {Type::TouchMove, finger, p}; }
    static InputEvent touchUp(int finger, Vec2 p) { return {Type::TouchUp, finger, p}; }
    static InputEvent touchCancel(int finger) { return {Type::TouchCancel, finger, {}}; }
    static InputEvent mouseMove(Vec2 p) { return {Type::MouseMove, 0, p}; }
    static InputEvent mouseDown(MouseButton b, Vec2 p) { return {Type::MouseDown, static_cast<int>(b), p}; }
    static InputEvent mouseUp(MouseButton b, Vec2 p) { return {Type::MouseUp, static_cast<int>(b), p}; }
    static InputEvent keyDown(Key k) { return {Type::KeyDown, static_cast<int>(k), {}}; }
    static InputEvent keyUp(Key k) { return {Type::KeyUp, static_cast<int>(k), {}}; }
    static InputEvent screen(int width, int height) {
        return {Type::Screen, 0, {static_cast<float>(width), static_cast<float>(height)}};
    }

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// The event as one line of a script ("touch-down 0 540 960", "key-down Escape").
std::string toText(const InputEvent& event);
// Parses such a line; on failure returns nothing and says why in `error`.
std::optional<InputEvent> parseInputEvent(std::string_view line, std::string& error);

}  // namespace eng

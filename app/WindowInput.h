#pragma once
// Turns the window's events into the game's input events:
// - the mouse is the mouse (the UI gives it negative pointer ids);
// - fingers get small ids from 0 (TouchSlots), whatever the device reports;
// - mouse events the system makes up from touches, and touches it makes up
//   from the mouse, are dropped, or every tap would arrive twice;
// - positions are game pixels inside the letterbox, y up from the bottom;
// - Escape (and a phone's back button) is the back key.
// Window events (resize, focus) are the loop's business, not this class's.
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/WindowLetterbox.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/TouchSlots.h"

union SDL_Event;

namespace app {

class WindowInput {
public:
    // Appends what the event means to the game (often nothing) to `out`.
    void translate(const SDL_Event& event, const WindowGeometry& geometry, std::vector<eng::InputEvent>& out);
    // Lifts every finger, button and key still held: the window lost focus,
    // and their releases will never arrive.
    void releaseAll(std::vector<eng::InputEvent>& out);

    // The game's key for an SDL key code; none for keys the game does not know.
    static std::optional<eng::Key> keyOf(int sdlKeycode);

private:
    eng::TouchSlots slots_;
    std::map<int, eng::Vec2> fingers_;  // slot -> last position
    std::map<int, eng::Vec2> buttons_;  // held mouse button -> position
    std::set<int> keys_;                // held keys
    eng::Vec2 mouse_{0};
};

}  // namespace app

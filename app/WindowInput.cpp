/*
 * Translates SDL events into game events and remembers what is held down. Each press, move or
 * release updates the maps of fingers, buttons and keys along with the event it appends, so that
 * releaseAll() can later end whatever is still held from those maps alone. Fingers go through the
 * slot table first: a press takes a slot, moves look it up and a release frees it. Without the
 * render backend nothing is translated, so nothing is ever held.
 */
#include "app/WindowInput.h"

#if SUGARLINE_HAS_RENDER
#include <SDL.h>
#endif

namespace app {

#if SUGARLINE_HAS_RENDER

namespace {

// Other buttons, such as the side ones, give none, and translate() drops their events.
std::optional<eng::MouseButton> buttonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return eng::MouseButton::Left;
        case SDL_BUTTON_RIGHT: return eng::MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return eng::MouseButton::Middle;
        default: return std::nullopt;
    }
}

// One number for a finger of a device: fingers of two devices may share an id.
std::int64_t deviceFinger(SDL_TouchID touch, SDL_FingerID finger) {
    // Device 1 with finger 2 gives 1000005, device 2 with finger 2 gives 2000008. The sum is done
    // unsigned because large ids may overflow, which wraps there but is undefined for signed
    // numbers.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(touch) * 1000003u + static_cast<std::uint64_t>(finger));
}

}  // namespace

std::optional<eng::Key> WindowInput::keyOf(int code) {
    using eng::Key;
    // Counts on from the first key of the run: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2.
    // Letters, digits and F1 to F12 must therefore each stay unbroken and in order in eng::Key.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

void WindowInput::translate(const SDL_Event& e, const WindowGeometry& g, std::vector<eng::InputEvent>& out) {
    using eng::InputEvent;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_ = g.fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Held buttons travel with the mouse, so releaseAll() lifts them where the pointer
            // last was, not where they were pressed.
            for (auto& [button, at] : buttons_) at = mouse_;
            out.push_back(InputEvent::mouseMove(mouse_));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const auto button = buttonOf(e.button.button);
            if (!button) return;
            mouse_ = g.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const int id = static_cast<int>(*button);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // Stored under the button's number, which releaseAll() casts back to a
                // MouseButton.
                buttons_[id] = mouse_;
                out.push_back(InputEvent::mouseDown(*button, mouse_));
            } else {
                buttons_.erase(id);
                out.push_back(InputEvent::mouseUp(*button, mouse_));
            }
            return;
        }
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const int slot = slots_.press(deviceFinger(e.tfinger.touchId, e.tfinger.fingerId));
            const eng::Vec2 p = g.fromNormalised(e.tfinger.x, e.tfinger.y);
            fingers_[slot] = p;
            out.push_back(InputEvent::touchDown(slot, p));
            return;
        }
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const int slot = slots_.find(deviceFinger(e.tfinger.touchId, e.tfinger.fingerId));
            // A negative slot means the finger is not being tracked, so its movement has no touch
            // to belong to.
            if (slot < 0) return;
            const eng::Vec2 p = g.fromNormalised(e.tfinger.x, e.tfinger.y);
            fingers_[slot] = p;
            out.push_back(InputEvent::touchMove(slot, p));
            return;
        }
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Frees the slot and returns its number in one step, so the touchUp below can still
            // name it.
            const int slot = slots_.release(deviceFinger(e.tfinger.touchId, e.tfinger.fingerId));
            if (slot < 0) return;
            fingers_.erase(slot);
            out.push_back(InputEvent::touchUp(slot, g.fromNormalised(e.tfinger.x, e.tfinger.y)));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Uses the key's meaning in the current layout, not its place on the keyboard.
            const auto key = keyOf(e.key.keysym.sym);
            if (!key) return;
            const int id = static_cast<int>(*key);
            if (e.type == SDL_KEYDOWN) {
                // SDL repeats this event while a key is held: each repeat sends another keyDown,
                // but the set keeps one entry and releaseAll() sends one keyUp.
                keys_.insert(id);
                out.push_back(InputEvent::keyDown(*key));
            } else {
                keys_.erase(id);
                out.push_back(InputEvent::keyUp(*key));
            }
            return;
        }
        default:
            return;
    }
}

#else

std::optional<eng::Key> WindowInput::keyOf(int) { return std::nullopt; }
void WindowInput::translate(const SDL_Event&, const WindowGeometry&, std::vector<eng::InputEvent>&) {}

#endif

// The events are written from the maps first and the maps emptied after, so a second call in a row
// adds nothing. Fingers end with a cancel, which carries no position; buttons and keys end with an
// ordinary release.
void WindowInput::releaseAll(std::vector<eng::InputEvent>& out) {
    for (const auto& [slot, at] : fingers_) out.push_back(eng::InputEvent::touchCancel(slot));
    for (const auto& [button, at] : buttons_)
        out.push_back(eng::InputEvent::mouseUp(static_cast<eng::MouseButton>(button), at));
    for (int key : keys_) out.push_back(eng::InputEvent::keyUp(static_cast<eng::Key>(key)));
    // The slots of cancelled fingers are free again; their device ids will not come back.
    slots_ = {};
    fingers_.clear();
    buttons_.clear();
    keys_.clear();
}

}  // namespace app

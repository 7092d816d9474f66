// Window events as the game receives them.
#include "app/WindowInput.h"

#include <gtest/gtest.h>

#if SUGARLINE_HAS_RENDER
#include <SDL.h>

namespace {

using eng::InputEvent;

// A 360x640 window shown at double density, the picture filling it.
const app::WindowGeometry kWindow = app::WindowGeometry::of(360, 640, 720, 1280, 9.0f / 16.0f);

// x and y are window points from the top left, as SDL reports them. A which of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window from the top left, not points as for the mouse. The same
// finger id can occur on two devices, so it takes both ids to tell fingers apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

// Feeds the events in order to one WindowInput, which remembers held buttons, keys and fingers
// between calls. A dropped event adds nothing to the result, so the tests compare whole lists to
// catch extras as well as omissions.
std::vector<InputEvent> translate(app::WindowInput& in, const std::vector<SDL_Event>& events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) in.translate(e, kWindow, out);
    return out;
}

}  // namespace

TEST(WindowInput, MouseFlipsYAndTouchesMadeUpFromItOrFromFingersAreDropped) {
    app::WindowInput in;
    const auto out = translate(in, {
                                       mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40),
                                       mouseMotion(110, 60),
                                       mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 60),
                                       mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1),  // not a game button
                                       mouseMotion(5, 5, SDL_TOUCH_MOUSEID),
                                       mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
                                       finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                                   });
    // Points double to pixels and y is turned over in the 1280-pixel picture: (100, 40) becomes x
    // = 200 and y = 1280 - 80 = 1200.
    EXPECT_EQ(out, (std::vector<InputEvent>{
                       InputEvent::mouseDown(eng::MouseButton::Left, {200, 1200}),
                       InputEvent::mouseMove({220, 1160}),
                       InputEvent::mouseUp(eng::MouseButton::Left, {220, 1160}),
                   }));
}

TEST(WindowInput, FingersGetTheLowestFreeSlotWhateverTheirDeviceIds) {
    app::WindowInput in;
    const auto out = translate(in, {
                                       finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f),
                                       finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f),
                                       finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f, 4),  // same id, other device
                                       finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f),
                                       finger(SDL_FINGERUP, 9001, 0.25f, 0.75f),
                                       finger(SDL_FINGERDOWN, 7, 1, 1),
                                       finger(SDL_FINGERMOTION, 555, 0, 0),  // never went down
                                   });
    // The first three fingers take slots 0, 1 and 2. Lifting the first frees slot 0, which finger
    // 7 gets although 1 and 2 are still held. Fractions scale to the drawable with y turned over:
    // (0.25, 0.75) gives x = 180 and y = 1280 - 960 = 320.
    EXPECT_EQ(out, (std::vector<InputEvent>{
                       InputEvent::touchDown(0, {180, 320}),
                       InputEvent::touchDown(1, {360, 640}),
                       InputEvent::touchDown(2, {360, 640}),
                       InputEvent::touchMove(1, {360, 960}),
                       InputEvent::touchUp(0, {180, 320}),
                       InputEvent::touchDown(0, {720, 0}),
                   }));
}

TEST(WindowInput, EscapeAndTheBackButtonAreTheBackKeyAndUnknownKeysAreDropped) {
    app::WindowInput in;
    const auto out = translate(in, {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
                                    key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_CAPSLOCK),
                                    key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYDOWN, SDLK_7), key(SDL_KEYDOWN, SDLK_F12)});
    // Seven events give six: Caps Lock has no game key and leaves no trace in the list.
    EXPECT_EQ(out, (std::vector<InputEvent>{InputEvent::keyDown(eng::Key::Escape), InputEvent::keyUp(eng::Key::Escape),
                                            InputEvent::keyDown(eng::Key::Escape), InputEvent::keyDown(eng::Key::Q),
                                            InputEvent::keyDown(eng::Key::Num7), InputEvent::keyDown(eng::Key::F12)}));
}

TEST(WindowInput, LosingFocusLetsGoOfEverythingHeld) {
    app::WindowInput in;
    // The translated events are ignored here; the call is made for what it leaves held in the
    // WindowInput.
    translate(in, {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20),
                   key(SDL_KEYDOWN, SDLK_SPACE)});
    std::vector<InputEvent> released;
    in.releaseAll(released);
    // A finger ends in a cancel, not an up. The button is released where the mouse was last seen:
    // (10, 20) is (20, 1280 - 40).
    EXPECT_EQ(released, (std::vector<InputEvent>{InputEvent::touchCancel(0),
                                                 InputEvent::mouseUp(eng::MouseButton::Right, {20, 1240}),
                                                 InputEvent::keyUp(eng::Key::Space)}));
    // The finger's own release comes later and means nothing any more.
    EXPECT_TRUE(translate(in, {finger(SDL_FINGERUP, 5, 0.5f, 0.5f)}).empty());
    // Whatever was released is also forgotten, so a second call must not release it again.
    released.clear();
    in.releaseAll(released);
    EXPECT_TRUE(released.empty());
}

#endif

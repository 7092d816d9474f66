/*
 * Pointer events record whether and where the area is pressed, and update turns that into
 * TouchDist once a frame. TouchDist and Pressed are static, so readers need no reference to the
 * component. After a release, the next update sets TouchDist back to zero.
 */
#include "game/runner/FixedTouchField.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

namespace {
// A reference that resolves to null is skipped, so the hint is optional.
void setActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

eng::Vec2 FixedTouchField::NormTouchDist() {
    eng::Vec2 screen{1080, 1920};  // the input's own default until a frontend reports the screen
    if (eng::World::hasCurrent())
        if (const eng::Input* input = eng::World::current().system<eng::Input>())
            screen = {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    // On a 1080 x 1920 screen a movement of 108 pixels in x reads 0.1.
    return TouchDist / screen;
}

void FixedTouchField::ResetStatics() {
    TouchDist = eng::Vec2{0};
    Pressed = false;
    Flag = false;
}

void FixedTouchField::onPointerDown(const eng::PointerEvent& e) {
    Pressed = true;
    PointerId = e.pointerId;
    // Measuring starts at the press position, so the first update does not jump from where an
    // earlier touch ended.
    PointerOld = e.position;
    setActive(Help, false);
}

void FixedTouchField::onPointerUp(const eng::PointerEvent&) {
    Pressed = false;
    setActive(Help, true);
}

void FixedTouchField::onEnable() { setActive(Help, true); }

void FixedTouchField::onDisable() { Pressed = false; }

void FixedTouchField::update() {
    if (!Pressed) {
        TouchDist = eng::Vec2{0};
        return;
    }
    const eng::Input* input = world().system<eng::Input>();
    if (!input) {
        TouchDist = eng::Vec2{0};
        return;
    }
    // Touches are looked up by list index; the mouse's negative ids never match one.
    const eng::Vec2 position = (PointerId >= 0 && PointerId < input->touchCount())
                                   ? input->touch(PointerId).position
                                   : input->mousePosition();
    TouchDist = position - PointerOld;
    // For a pointer pressed at x 100 that moves to 130 and then 150, TouchDist.x reads 30 then 20
    // with the reference following, or 30 then 50 without.
    if (isChangeInPos) PointerOld = position;
}

void FixedTouchField::reflect(eng::Reflector& r) {
    r.field("isChangeInPos", isChangeInPos);
    r.field("Help", Help);
}

}  // namespace game

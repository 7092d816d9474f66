/*
 * Turns the object a little each frame and, with UpDown set, replaces its height with the start
 * height plus a value read from the curve.
 */
#include "game/props/AutoRotate.h"

#include <cmath>

#include "engine/core/Time.h"

namespace game {

void AutoRotate::start() { initPos = transform().position(); }

float AutoRotate::bobHeight(double gameTime) const {
    double t = gameTime / kTimeDivisor;
    const auto& keys = behavior.keys();
    if (keys.size() > 1) {
        const double first = keys.front().time, span = keys.back().time - first;
        // Wraps time into the key span: with keys from 0 to 2, 25 s gives t = 5, read at 1.
        if (span > 0 && t > first) t = first + std::fmod(t - first, span);
    }
    return behavior.evaluate(static_cast<float>(t)) / kHeightDivisor;
}

void AutoRotate::update() {
    eng::Transform& t = transform();
    t.setEulerAngles(t.eulerAngles() + Axis * time().deltaTime);
    if (!UpDown) return;
    const eng::Vec3 at = t.position();
    t.setPosition({at.x, initPos.y + bobHeight(time().time), at.z});
}

void AutoRotate::reflect(eng::Reflector& r) {
    r.field("Axis", Axis);
    r.field("UpDown", UpDown);
    r.field("behavior", behavior);
}

}  // namespace game

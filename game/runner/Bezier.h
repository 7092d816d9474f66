#pragma once
// Quadratic Bezier helpers for the side paths' guide curve.
#include "engine/math/Math.h"

namespace game {

class Bezier {
public:
    // (1 - t)^2 a + 2 (1 - t) t b + t^2 c; t is not clamped.
    static float Curve(float a, float b, float c, float t);
    static eng::Vec3 Curve(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, float t);
    // A control point that bends the curve from `from` to `to` so its apex passes
    // toward `through`: the foot of `through` on the line, reflected through `through`.
    static eng::Vec3 Control(const eng::Vec3& from, const eng::Vec3& to, const eng::Vec3& through);
};

}  // namespace game

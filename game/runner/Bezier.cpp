/*
 * Evaluates a quadratic curve axis by axis and derives its middle control point from a point to
 * bend toward.
 */
#include "game/runner/Bezier.h"

namespace game {

float Bezier::Curve(float a, float b, float c, float t) {
    const float u = 1 - t;
    return u * u * a + 2 * u * t * b + t * t * c;
}

eng::Vec3 Bezier::Curve(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, float t) {
    return {Curve(a.x, b.x, c.x, t), Curve(a.y, b.y, c.y, t), Curve(a.z, b.z, c.z, t)};
}

eng::Vec3 Bezier::Control(const eng::Vec3& from, const eng::Vec3& to, const eng::Vec3& through) {
    const eng::Vec3 direction = eng::math::normalized(to - from);  // zero when the ends meet
    // From (0, 0, 0) to (4, 0, 0) through (2, 1, 0): the foot is (2, 0, 0), the control (2, 2, 0),
    // and the curve at t = 0.5 meets (2, 1, 0).
    const eng::Vec3 foot = from + direction * glm::dot(through - from, direction);
    return foot + 2.0f * (through - foot);
}

}  // namespace game

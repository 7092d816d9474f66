/*
 * Implements the rotation, interpolation and smoothing helpers as free functions without shared
 * state; smoothDamp alone writes back to its caller, through velocity. rotateTowards measures with
 * angle and moves with slerpUnclamped, which hands nearly equal rotations to lerpUnclamped. Since
 * q and -q are the same rotation, angle and the quaternion blends fold the sign away and take the
 * shorter way round.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::math {

Quat euler(float x, float y, float z) {
    const float hx = x * kDeg2Rad * 0.5f, hy = y * kDeg2Rad * 0.5f, hz = z * kDeg2Rad * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    // The product qY * qX * qZ written out on half angles. For (90, 0, 0) only cx and sx matter,
    // giving w = x = 0.7071.
    return Quat(cx * cy * cz + sx * sy * sz,   // w
                sx * cy * cz + cx * sy * sz,   // x
                cx * sy * cz - sx * cy * sz,   // y
                cx * cy * sz - sx * sy * cz);  // z
}

static float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must come out as 0 to stay
    // inside [0, 360).
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 toEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: the y/z split is free, so all of the spin goes into y.
        ex = std::asin(sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalized(from), b = normalized(to);
    if (glm::length(a) == 0 || glm::length(b) == 0) return identity();
    const float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // Opposite directions have a zero cross product, so any perpendicular axis serves for the half
    // turn. Crossing with X fails when a itself lies along X; Y is used then.
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    // (1 + cos, cross) points along the half-angle quaternion, so normalising is enough. At 90
    // degrees it is 1 and a unit axis, which gives w = 0.7071 = cos 45.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-9f) return identity();
    const Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    // With up parallel to forward there is no sideways axis to build from, so take the shortest
    // turn from +Z.
    if (glm::length(x) < 1e-6f) return fromToRotation(Vec3(0, 0, 1), z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);  // columns are the rotated axes
    return glm::normalize(glm::quat_cast(m));
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, normalized(axis));
}

float angle(const Quat& a, const Quat& b) {
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // acos is imprecise near 1, so nearly equal rotations report exactly 0; rotateTowards tests
    // for that 0 before dividing by the angle.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

float clamp01(float x) { return std::min(std::max(x, 0.0f), 1.0f); }
float clamp(float x, float lo, float hi) { return std::min(std::max(x, lo), hi); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
// floor rounds down, so negative input wraps upwards: repeat(-30, 360) is -30 + 360 = 330. The
// clamp absorbs rounding at either end.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a repeat of twice the length: pingPong(5, 3) is 3 - |5 - 3| = 1.
float pingPong(float t, float length) { return length - std::fabs(repeat(t, 2 * length) - length); }
float sign(float x) { return x >= 0 ? 1.0f : -1.0f; }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // Picks the shorter way round: from 10 to 350 the wrapped difference is 340, which becomes
    // -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Steps on from current without wrapping, so the result can leave 0..360: 350 towards 10 by 15
    // gives 365.
    return moveTowards(current, current + d, maxDelta);
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

bool approximately(float a, float b) {
    // The tolerance scales with the larger value; the tiny floor lets two zeros pass the strict
    // comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * 1.4e-45f);
}

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Color lerp(const Color& a, const Color& b, float t) {
    const float u = clamp01(t);
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // The zero test matters for a negative maxDistance, which the first test lets through to the
    // division by len.
    if (len <= maxDistance || len == 0) return target;
    return current + d / len * maxDistance;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float magnitude(const Vec3& v) { return glm::length(v); }
Vec3 normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}

Quat lerpUnclamped(const Quat& a, const Quat& bIn, float t) {
    // Flipping the sign keeps the rotation but puts b on the same side as a, so the blend doesn't
    // take the long way.
    const Quat b = glm::dot(a, bIn) < 0 ? -bIn : bIn;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}
Quat lerp(const Quat& a, const Quat& b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

Quat slerpUnclamped(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float d = glm::dot(a, b);
    if (d < 0) { b = -b; d = -d; }
    // sin(theta) nears zero for close rotations and the weights below divide by it; a normalised
    // lerp is practically the same there.
    if (d > 0.9995f) return lerpUnclamped(a, b, t);
    const float theta = std::acos(std::min(d, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return glm::normalize(Quat(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}
Quat slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    const float d = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * d;
    Vec3 result = target + (change + temp) * d;
    // A positive dot product means the result lies beyond the target as seen from current. Settle
    // there and drop the velocity, or the next call would carry on past it.
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        velocity = Vec3(0);
    }
    return result;
}

}  // namespace eng::math

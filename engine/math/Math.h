#pragma once
// Vector, quaternion and scalar helpers in the engine's conventions:
// left-handed, Y up (+X right, +Y up, +Z forward); angles in degrees;
// Euler(x, y, z) applies z first, then x, then y (q = qY * qX * qZ).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm stores (x, y, z, w); construct with Quat(w, x, y, z)
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// RGBA colour, each channel 0..1 (values above 1 allowed for HDR tints).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
    Vec4 vec() const { return {r, g, b, a}; }
    static Color fromVec(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline Vec3 forward() { return {0, 0, 1}; }
inline Vec3 up() { return {0, 1, 0}; }
inline Vec3 right() { return {1, 0, 0}; }
inline Quat identity() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees: z, then x, then y.
Quat euler(float x, float y, float z);
inline Quat euler(const Vec3& e) { return euler(e.x, e.y, e.z); }
// Euler angles in degrees, each wrapped to [0, 360); at x = +-90 the spin goes into y.
Vec3 toEuler(const Quat& q);

// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat angleAxis(float degrees, const Vec3& axis);
Quat fromToRotation(const Vec3& from, const Vec3& to);
float angle(const Quat& a, const Quat& b);  // degrees between two rotations
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

float clamp01(float x);
float clamp(float x, float lo, float hi);
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float repeat(float t, float length);
float pingPong(float t, float length);
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
bool approximately(float a, float b);
float sign(float x);  // 1 for x >= 0, else -1

Vec2 lerp(const Vec2& a, const Vec2& b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t);
Color lerp(const Color& a, const Color& b, float t);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float distance(const Vec3& a, const Vec3& b);
float magnitude(const Vec3& v);
Vec3 normalized(const Vec3& v);  // zero stays zero

Quat lerp(const Quat& a, const Quat& b, float t);
Quat lerpUnclamped(const Quat& a, const Quat& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);

// Critically damped smoothing towards `target` over `smoothTime` seconds with
// frame time `deltaTime`; `velocity` carries between calls. No speed limit.
// Inline: a line of followers calls it once per follower per frame, each on the
// result of the one ahead, and a caller's constant smoothing time folds away.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / (smoothTime > 0.0001f ? smoothTime : 0.0001f);
    const float x = omega * deltaTime;
    const float d = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    const float damped = (velocity - omega * temp) * d;
    const float result = target + (change + temp) * d;
    // Never overshoot: once past the target, settle on it.
    const bool settle = (target - current > 0.0f) == (result > target);
    velocity = settle ? 0.0f : damped;
    return settle ? target : result;
}
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace math
}  // namespace eng

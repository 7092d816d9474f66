#pragma once
// Starting tweens. Each function finds the tween system of the target's own
// World (World::requireSystem<TweenSystem>) and returns a handle to chain
// settings on. Defaults: ease OutQuad, one loop, no delay, absolute end.
//
// Transform tweens: positions in world or local space, rotations towards
// Euler degrees (see RotateMode), scales always local.
// `to` drives any property through a getter and a setter, e.g. a colour:
//   eng::tween::to(image, [&] { return image.color; },
//                  [&](const eng::Color& c) { image.color = c; }, eng::Color::white(), 0.5f);
// With an Object target the tween stops when that object is destroyed and
// kill(target) finds it; the World& forms have no target.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/World.h"
#include "engine/tween/PunchValue.h"
#include "engine/tween/RotationValue.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenValue.h"

namespace eng::tween {

template <class T>
using Getter = std::type_identity_t<std::function<T()>>;
template <class T>
using Setter = std::type_identity_t<std::function<void(const T&)>>;

// The World an object lives in: a component's or game object's own, else World::current().
World& worldOf(const Object& target);
TweenSystem& system(World& world);

// --- Position ---
Tween move(Transform& t, const Vec3& end, float duration);
Tween moveX(Transform& t, float end, float duration);
Tween moveY(Transform& t, float end, float duration);
Tween moveZ(Transform& t, float end, float duration);
Tween moveLocal(Transform& t, const Vec3& end, float duration);
Tween moveLocalX(Transform& t, float end, float duration);
Tween moveLocalY(Transform& t, float end, float duration);
Tween moveLocalZ(Transform& t, float end, float duration);

// --- Rotation (Euler degrees) ---
Tween rotate(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween rotateLocal(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);

// --- Scale (local) ---
Tween scale(Transform& t, const Vec3& end, float duration);
Tween scale(Transform& t, float uniformEnd, float duration);
Tween scaleX(Transform& t, float end, float duration);
Tween scaleY(Transform& t, float end, float duration);
Tween scaleZ(Transform& t, float end, float duration);

// --- Punch: kick by `punch` and shake back to the start (see PunchValue.h) ---
Tween punchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchPosition(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

// --- Any property: float, Vec2, Vec3, Vec4 or Color ---
template <Tweenable T>
Tween to(TweenSystem& tweens, const Object* target, Getter<T> get, Setter<T> set, T end, float duration) {
    return tweens.add(std::make_unique<PropertyValue<T>>(std::move(get), std::move(set), end), duration, target);
}
template <Tweenable T>
Tween to(Object& target, Getter<T> get, Setter<T> set, T end, float duration) {
    return to<T>(system(worldOf(target)), &target, std::move(get), std::move(set), end, duration);
}
template <Tweenable T>
Tween to(World& world, Getter<T> get, Setter<T> set, T end, float duration) {
    return to<T>(system(world), nullptr, std::move(get), std::move(set), end, duration);
}

// A plain number with no target: runs `from` to `to` and hands each value to `onValue`.
Tween value(World& world, float from, float to, float duration, std::function<void(float)> onValue);

// --- Stopping ---
// Kills every tween whose target is `target` (a GameObject and its Transform
// count as one target); values stay where they are and onComplete is skipped,
// unless `complete` asks to jump to the end and run onComplete. Returns the count.
int kill(Object& target, bool complete = false);
bool isTweening(Object& target);

}  // namespace eng::tween

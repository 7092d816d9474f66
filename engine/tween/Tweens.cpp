/*
 * Turns changes of a Transform, or of a plain number, into tweens. The helpers at the top pair a
 * getter with a setter, wrap them in a TweenValue and add it to the TweenSystem of the transform's
 * World, with the transform as target. The system calls the getter once the delay is over and the
 * setter on later updates, so a tween starts from the value found then, not from the one at
 * creation. Stopping and querying go the other way, from the object to its World to a system that
 * may not be there.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"

namespace eng::tween {

namespace {

// Reads or writes one axis and leaves the others as they are at that moment,
// so tweens of different axes of one transform run side by side.
template <class Read, class Write>
Tween axis(Transform& t, int i, float end, float duration, Read read, Write write) {
    // The lambdas hold the transform by reference and do not keep it alive. Passing it as target
    // is what covers this: the system checks the target's life before each step and drops the
    // tween once it is gone.
    return to<float>(
        t, [&t, i, read] { return (t.*read)()[i]; },
        [&t, i, read, write](const float& v) {
            // If moveX has just written x = 3 in this pass, a moveY that follows reads that 3 here
            // and writes it back unchanged along with its own y.
            Vec3 p = (t.*read)();
            p[i] = v;
            (t.*write)(p);
        },
        end, duration);
}

using ReadVec = Vec3 (Transform::*)() const;
using ReadRef = const Vec3& (Transform::*)() const;
using WriteVec = void (Transform::*)(const Vec3&);

// Read stays a template parameter because the world getter returns a Vec3 by value and the local
// ones a const reference; the getter lambda turns both into a copy.
template <class Read>
Tween vector(Transform& t, const Vec3& end, float duration, Read read, WriteVec write) {
    return to<Vec3>(
        t, [&t, read] { return Vec3((t.*read)()); }, [&t, write](const Vec3& v) { (t.*write)(v); }, end, duration);
}

Tween rotation(Transform& t, const Vec3& euler, float duration, RotateMode mode, bool local) {
    auto get = [&t, local] { return local ? t.localRotation() : t.rotation(); };
    auto set = [&t, local](const Quat& q) {
        if (local) t.setLocalRotation(q);
        else t.setRotation(q);
    };
    // Goes to add() directly, since `to` builds only a PropertyValue and its Tweenable types do
    // not include Quat.
    return system(t.world()).add(std::make_unique<RotationValue>(get, set, euler, mode), duration, &t);
}

// Position and scale share this helper; `position` picks which local property both lambdas use, so
// they must test the same flag.
Tween punch(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity, bool position) {
    auto get = [&t, position] { return position ? t.localPosition() : t.localScale(); };
    auto set = [&t, position](const Vec3& v) {
        if (position) t.setLocalPosition(v);
        else t.setLocalScale(v);
    };
    // The duration is passed twice: PunchValue takes it for its own use, and the system takes it
    // as the length of one loop.
    return system(t.world())
        .add(std::make_unique<PunchValue>(get, set, punch, duration, vibrato, elasticity), duration, &t);
}

}  // namespace

World& worldOf(const Object& target) {
    // A target that is neither a component nor a game object falls through to World::current(),
    // which is why kill and isTweening test World::hasCurrent() before they call this.
    if (auto* c = dynamic_cast<const Component*>(&target)) return c->world();
    if (auto* o = dynamic_cast<const GameObject*>(&target)) return o->world();
    return World::current();
}

TweenSystem& system(World& world) { return world.requireSystem<TweenSystem>(); }

Tween move(Transform& t, const Vec3& end, float duration) {
    // The cast must name the getter's exact signature: ReadVec for position, ReadRef for the local
    // getters.
    return vector(t, end, duration, static_cast<ReadVec>(&Transform::position), &Transform::setPosition);
}
Tween moveX(Transform& t, float end, float duration) {
    return axis(t, 0, end, duration, static_cast<ReadVec>(&Transform::position), &Transform::setPosition);
}
Tween moveY(Transform& t, float end, float duration) {
    return axis(t, 1, end, duration, static_cast<ReadVec>(&Transform::position), &Transform::setPosition);
}
Tween moveZ(Transform& t, float end, float duration) {
    return axis(t, 2, end, duration, static_cast<ReadVec>(&Transform::position), &Transform::setPosition);
}

Tween moveLocal(Transform& t, const Vec3& end, float duration) {
    return vector(t, end, duration, static_cast<ReadRef>(&Transform::localPosition), &Transform::setLocalPosition);
}
Tween moveLocalX(Transform& t, float end, float duration) {
    return axis(t, 0, end, duration, static_cast<ReadRef>(&Transform::localPosition), &Transform::setLocalPosition);
}
Tween moveLocalY(Transform& t, float end, float duration) {
    return axis(t, 1, end, duration, static_cast<ReadRef>(&Transform::localPosition), &Transform::setLocalPosition);
}
Tween moveLocalZ(Transform& t, float end, float duration) {
    return axis(t, 2, end, duration, static_cast<ReadRef>(&Transform::localPosition), &Transform::setLocalPosition);
}

Tween rotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return rotation(t, euler, duration, mode, false);
}
Tween rotateLocal(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return rotation(t, euler, duration, mode, true);
}

Tween scale(Transform& t, const Vec3& end, float duration) {
    return vector(t, end, duration, static_cast<ReadRef>(&Transform::localScale), &Transform::setLocalScale);
}
Tween scale(Transform& t, float uniformEnd, float duration) { return scale(t, Vec3(uniformEnd), duration); }
Tween scaleX(Transform& t, float end, float duration) {
    return axis(t, 0, end, duration, static_cast<ReadRef>(&Transform::localScale), &Transform::setLocalScale);
}
Tween scaleY(Transform& t, float end, float duration) {
    return axis(t, 1, end, duration, static_cast<ReadRef>(&Transform::localScale), &Transform::setLocalScale);
}
Tween scaleZ(Transform& t, float end, float duration) {
    return axis(t, 2, end, duration, static_cast<ReadRef>(&Transform::localScale), &Transform::setLocalScale);
}

Tween punchScale(Transform& t, const Vec3& p, float duration, int vibrato, float elasticity) {
    return punch(t, p, duration, vibrato, elasticity, false);
}
Tween punchPosition(Transform& t, const Vec3& p, float duration, int vibrato, float elasticity) {
    return punch(t, p, duration, vibrato, elasticity, true);
}

Tween value(World& world, float from, float to, float duration, std::function<void(float)> onValue) {
    // The number lives in the tween itself; the caller only sees it through onValue.
    auto current = std::make_shared<float>(from);
    // The `tween::` prefix is needed because the parameter `to` hides the function template of
    // that name. With a null target, kill(target) cannot find this tween, so it is stopped through
    // its handle or killAll. Made relative, from 10 and to 5 end at 15, because begin() reads 10
    // from `current` and adds 5.
    return tween::to<float>(
        system(world), nullptr, [current] { return *current; },
        [current, onValue = std::move(onValue)](const float& v) {
            *current = v;
            // An empty onValue is allowed; the tween then runs and fires its callbacks without
            // reporting values.
            if (onValue) onValue(v);
        },
        to, duration);
}

int kill(Object& target, bool complete) {
    // Checked first, so that a destroyed target is never asked for its World.
    if (!target.alive()) return 0;
    if (dynamic_cast<Component*>(&target) == nullptr && dynamic_cast<GameObject*>(&target) == nullptr &&
        !World::hasCurrent())
        return 0;
    // Asks for the system as a pointer instead of using requireSystem: a World without one has
    // nothing to kill, and the answer is 0.
    TweenSystem* s = worldOf(target).system<TweenSystem>();
    return s ? s->kill(target, complete) : 0;
}

// Goes through the same checks in the same order as kill. Tweens that are paused or still waiting
// out their delay count as tweening.
bool isTweening(Object& target) {
    if (!target.alive()) return false;
    if (dynamic_cast<Component*>(&target) == nullptr && dynamic_cast<GameObject*>(&target) == nullptr &&
        !World::hasCurrent())
        return false;
    const TweenSystem* s = worldOf(target).system<TweenSystem>();
    return s && s->isTweening(target);
}

}  // namespace eng::tween

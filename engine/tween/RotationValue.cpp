/*
 * Turns a rotation tween into a start orientation and a change in degrees, fixed once in begin.
 * Each apply rebuilds the rotation from that start, so errors do not build up over frames.
 */
#include "engine/tween/RotationValue.h"

#include <cmath>

namespace eng {

namespace {

int axesDiffering(const Vec3& a, const Vec3& b) {
    int n = 0;
    // The tolerance absorbs rounding from reading angles back out of a quaternion.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(math::deltaAngle(a[i], b[i])) > 1e-3f) ++n;
    return n;
}

}  // namespace

Vec3 fastRotationChange(const Vec3& start, const Vec3& endIn) {
    Vec3 end = endIn;
    // (180 - x, y + 180, z + 180) is the same orientation; when it matches the
    // start on all but one axis the turn is a plain one-axis turn, so take it.
    const Vec3 twin(180 - end.x, end.y + 180, end.z + 180);
    // From (0, 0, 0) to (100, 180, 180) three axes differ, but the twin (80, 360, 360) differs in
    // x alone, so the change is (80, 0, 0).
    if (axesDiffering(end, start) > 1 && axesDiffering(twin, start) == 1) end = twin;
    Vec3 change;
    for (int i = 0; i < 3; ++i) {
        float d = std::fmod(end[i], 360.0f) - start[i];
        // From 350 to 10 the difference is -340, which becomes a turn of +20.
        if (std::fabs(d) > 180) d -= 360 * math::sign(d);
        change[i] = d;
    }
    return change;
}

void RotationValue::begin(bool relative) {
    start_ = get_();
    startAngles_ = math::toEuler(start_);
    switch (mode_) {
        case RotateMode::Fast:
            change_ = relative ? euler_ : fastRotationChange(startAngles_, euler_);
            break;
        case RotateMode::FastBeyond360:
            change_ = relative ? euler_ : euler_ - startAngles_;
            break;
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd:
            change_ = euler_;
            break;
    }
}

void RotationValue::apply(const TweenSample& s) {
    // Finished legs count as whole changes: two legs and an eased 0.5 turn by 2.5 times the
    // change.
    const Vec3 turned = change_ * (static_cast<float>(s.legs) + s.eased);
    switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: set_(math::euler(startAngles_ + turned)); break;
        case RotateMode::LocalAxisAdd: set_(start_ * math::euler(turned)); break;
        case RotateMode::WorldAxisAdd: set_(math::euler(turned) * start_); break;
    }
}

}  // namespace eng

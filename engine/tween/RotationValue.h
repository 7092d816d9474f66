#pragma once
// Rotation tweens towards Euler angles (degrees, z then x then y). The start
// S is the current rotation read back into [0, 360) on each axis.
#include <functional>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenValue.h"

namespace eng {

enum class RotateMode {
    Fast,           // the short way round on each axis (at most 180 degrees)
    FastBeyond360,  // end - start as given: (0, 720, 0) spins twice
    LocalAxisAdd,   // adds the angles about the object's own axes: start * Euler(e)
    WorldAxisAdd,   // adds the angles about the world (or parent) axes: Euler(e) * start
};
SL_ENUM_NAMES(RotateMode, "Fast", "FastBeyond360", "LocalAxisAdd", "WorldAxisAdd")

class RotationValue final : public TweenValue {
public:
    using Getter = std::function<Quat()>;
    using Setter = std::function<void(const Quat&)>;

    RotationValue(Getter get, Setter set, const Vec3& euler, RotateMode mode)
        : get_(std::move(get)), set_(std::move(set)), euler_(euler), mode_(mode) {}

    // Relative tweens in Fast and FastBeyond360 turn by the angles given,
    // unwrapped; the add modes are relative by nature.
    void begin(bool relative) override;
    void apply(const TweenSample& sample) override;

    const Vec3& startAngles() const { return startAngles_; }
    const Vec3& change() const { return change_; }  // degrees per loop (Fast/Beyond360) or the added angles

private:
    Getter get_;
    Setter set_;
    Vec3 euler_;
    RotateMode mode_;
    Quat start_{1, 0, 0, 0};
    Vec3 startAngles_{0};
    Vec3 change_{0};
};

// The angles a fast rotation from `start` to `end` turns by (step 1 of the
// fast mode: twin rule, end wrapped into (-360, 360), each axis the short way).
Vec3 fastRotationChange(const Vec3& start, const Vec3& end);

}  // namespace eng

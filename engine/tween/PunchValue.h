#pragma once
// A punch: the property is kicked by `punch` and shakes back to where it
// started, each swing shorter and later ones longer. With n swings
// (n = max(2, trunc(vibrato x duration))), swing i lasts 2D(i+1)/(n(n+1)) and
// heads for start + o_i: o_0 = punch, o_i = (-1)^i (1 - i/n) punch (odd ones
// scaled by elasticity) and the last one 0. Every swing is eased OutQuad
// whatever ease the tween was given.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/TweenValue.h"

namespace eng {

class PunchValue final : public TweenValue {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    PunchValue(Getter get, Setter set, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

    void begin(bool relative) override;  // relative does not apply: a punch is an offset already
    void apply(const TweenSample& sample) override;

    const std::vector<Vec3>& offsets() const { return offsets_; }
    const std::vector<float>& segmentEnds() const { return ends_; }  // fractions of the duration, last = 1

private:
    Getter get_;
    Setter set_;
    Vec3 start_{0};
    std::vector<Vec3> offsets_;
    std::vector<float> ends_;
};

}  // namespace eng

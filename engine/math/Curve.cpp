#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) { setKeys(std::move(keys)); }

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; such a "line" is a jump, held flat.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve({{0, value, 0, 0}, {1, value, 0, 0}});
}

void AnimationCurve::setKeys(std::vector<CurveKey> keys) {
    // Stable, so keys sharing a time keep the order the designer gave them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    const CurveKey& first = keys_.front();
    const CurveKey& last = keys_.back();
    if (keys_.size() == 1 || std::isnan(t) || t <= first.time) return first.value;
    if (t >= last.time) return last.value;

    // First key strictly after t; the segment starts at the key before it, so
    // t_i <= t < t_{i+1} and the segment has a positive length.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const CurveKey& k) { return time < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float span = b.time - a.time;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace eng

#pragma once
// Designer curves: keys with in/out tangents evaluated as cubic Hermite
// segments, held flat outside the first and last key.
#include <vector>

namespace eng {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key; infinite = step
    float outTangent = 0;  // slope leaving the key; infinite = step
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);
    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Ease in and out from (t0, v0) to (t1, v1) with flat tangents.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value);

    float evaluate(float t) const;  // no keys: 0; one key: its value
    const std::vector<CurveKey>& keys() const { return keys_; }
    void setKeys(std::vector<CurveKey> keys);  // sorted by time on the way in
    bool empty() const { return keys_.empty(); }
    float lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace eng

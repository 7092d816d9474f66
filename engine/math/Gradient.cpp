/*
 * Evaluates colour and alpha over time from two independent key lists. setKeys runs both lists
 * through prepare, which leaves them short, quantised and sorted; sample relies on that order and
 * does the lookup for both lists. evaluate joins the two results into one Color.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Key times are stored as 16-bit fractions, so a key lands on raw / 65535.
float storedTime(float t) {
    // NaN would pass through clamp01 and break the ordering that the sort needs.
    if (std::isnan(t)) return 0;
    return std::round(math::clamp01(t) * 65535.0f) / 65535.0f;
}

template <class Key>
void prepare(std::vector<Key>& keys) {
    // Cut before sorting: a ninth key is dropped even if its time is the earliest.
    if (keys.size() > Gradient::kMaxKeys) keys.resize(Gradient::kMaxKeys);
    for (Key& k : keys) k.time = storedTime(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Evaluates one key list; `lerp` blends two key values, `get` reads one.
template <class Key, class Value, class Get, class Lerp>
Value sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Get get, Lerp lerp) {
    if (keys.empty()) return none;
    if (std::isnan(t)) t = 0;
    // Fixed mode takes the first key strictly after t: with keys at 0.2 and 0.6, t = 0.2 already
    // gives the second key's value.
    if (mode == GradientMode::Fixed) {
        for (const Key& k : keys)
            if (k.time > t) return get(k);
        return get(keys.back());
    }
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The two early returns put t strictly between the first and last key, so this scan stops
    // before the end and the divisor below is positive.
    std::size_t i = 0;
    while (keys[i + 1].time <= t) ++i;  // t_i <= t < t_{i+1}
    const float u = (t - keys[i].time) / (keys[i + 1].time - keys[i].time);
    return lerp(get(keys[i]), get(keys[i + 1]), u);
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, GradientMode mode)
    : mode_(mode) {
    setKeys(std::move(colors), std::move(alphas));
}

void Gradient::setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    prepare(colors);
    prepare(alphas);
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

Color Gradient::evaluate(float t) const {
    const Vec3 rgb = sample(
        colors_, t, mode_, Vec3(1), [](const GradientColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); },
        [](const Vec3& a, const Vec3& b, float u) { return a + (b - a) * u; });
    const float alpha = sample(
        alphas_, t, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float u) { return a + (b - a) * u; });
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace eng

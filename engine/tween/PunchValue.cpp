/*
 * Plans all swings in the constructor as target offsets and end times, then plays them back. begin
 * must run before apply, since it reads the start value that each offset is added to. apply looks
 * up the swing for the current progress and moves from the previous target to the next.
 */
#include "engine/tween/PunchValue.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace eng {

PunchValue::PunchValue(Getter get, Setter set, const Vec3& punch, float duration, int vibrato, float elasticity)
    : get_(std::move(get)), set_(std::move(set)) {
    const float k = math::clamp01(std::isfinite(elasticity) ? elasticity : 1.0f);
    const float swings = std::trunc(static_cast<float>(vibrato) * std::max(duration, 0.0f));
    // With vibrato 10 over 0.5 s, n is 5: the ends fall at 1/15, 3/15, 6/15, 10/15 and 1, and with
    // full elasticity the factors are 1, -0.8, 0.6, -0.4 and 0.
    const int n = std::max(2, std::isfinite(swings) ? static_cast<int>(std::min(swings, 1000.0f)) : 2);
    offsets_.resize(n, Vec3(0));
    ends_.resize(n);
    offsets_[0] = punch;
    for (int i = 1; i <= n - 2; ++i) {
        const float sign = i % 2 == 1 ? -1.0f : 1.0f;
        offsets_[i] = punch * (sign * (1.0f - static_cast<float>(i) / n) * (i % 2 == 1 ? k : 1.0f));
    }
    float sum = 0;
    const float total = static_cast<float>(n) * static_cast<float>(n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        sum += static_cast<float>(i + 1) / total;
        ends_[i] = sum;
    }
    // Rounding could leave the sum just under 1, and a t above it would index past the last swing.
    ends_.back() = 1;
}

void PunchValue::begin(bool) { start_ = get_(); }

void PunchValue::apply(const TweenSample& s) {
    const float t = s.t;
    if (t >= 1) {
        // Sets the exact start value, free of rounding.
        set_(start_);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(std::lower_bound(ends_.begin(), ends_.end(), t) - ends_.begin());
    const float begin = i == 0 ? 0.0f : ends_[i - 1];
    const float span = ends_[i] - begin;
    const float u = span > 0 ? math::clamp01((t - begin) / span) : 1.0f;
    const Vec3 from = start_ + (i == 0 ? Vec3(0) : offsets_[i - 1]);
    const Vec3 to = start_ + offsets_[i];
    set_(from + (to - from) * evaluateEase(Ease::OutQuad, u));
}

}  // namespace eng

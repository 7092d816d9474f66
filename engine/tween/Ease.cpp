/*
 * Computes each easing curve in closed form from progress t, with no state between calls.
 * evaluateEase picks the formula; bounce and elastic go through helpers, which the in-out forms
 * reuse at double speed for each half. The name functions convert between enum values and the
 * strings used in content, relying on both lists having the same order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace eng {

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal curvature that meet at height 1. As d squared equals k, the first
// reaches exactly 1 at t = 1/d; each later one is centred on its own span and lifted by 0.75,
// 0.9375 or 0.984375, so it starts and ends at 1 too.
float outBounce(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// The out curve turned round in both time and value; the in-out case relies on the two meeting at
// 0.5.
float inBounce(float t) { return 1 - outBounce(1 - t); }

// Amplitude 1 puts the phase shift at a quarter of the period.
float inElastic(float t, float period) {
    // The ends are returned exactly, since the decaying power never reaches zero: at the far end
    // it is still 2^-10, about 0.001.
    if (t == 0) return 0;
    if (t == 1) return 1;
    const float shift = period / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / period));
}

float outElastic(float t, float period) {
    if (t == 0) return 0;
    if (t == 1) return 1;
    const float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / period) + 1;
}

}  // namespace

// t is not clamped here, and s matters to the Back eases alone.
float evaluateEase(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        // The in-out polynomials double t and switch formula at the middle. Here 0.75 becomes 1.5,
        // then 0.5, and yields -0.5 * (0.5 * -1.5 - 1) = 0.875.
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1; return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);

        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);

        // Without the test the curve would start at 2^-10 instead of 0; OutExpo has the same gap
        // at its end.
        case Ease::InExpo: return t == 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t == 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0) return 0;
            if (t == 1) return 1;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));

        // fmax keeps the root real if t strays slightly outside its range; a negative argument
        // would give NaN.
        case Ease::InCirc: return -(std::sqrt(std::fmax(0.0f, 1 - t * t)) - 1);
        case Ease::OutCirc: t -= 1; return std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(std::fmax(0.0f, 1 - t * t)) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - t * t)) + 1);

        case Ease::InElastic: return inElastic(t, 0.3f);
        case Ease::OutElastic: return outElastic(t, 0.3f);
        case Ease::InOutElastic:
            // Each half runs the in or out curve squeezed into half the time.
            if (t < 0.5f) return 0.5f * inElastic(t * 2, 0.45f);
            return 0.5f * outElastic(t * 2 - 1, 0.45f) + 0.5f;

        // Negative while t is below s / (s + 1), about 0.63 for the default s: this is the pull
        // back before the move.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            const float w = s * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((w + 1) * t - w));
            t -= 2;
            return 0.5f * (t * t * ((w + 1) * t + w) + 2);
        }

        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * inBounce(t * 2);
            return 0.5f * outBounce(t * 2 - 1) + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    if (auto v = enumNames(Ease{}).valueOf(name)) return static_cast<Ease>(*v);
    return std::nullopt;
}

const char* easeName(Ease ease) {
    const char* n = enumNames(ease).nameOf(static_cast<int>(ease));
    // Gives callers a printable string even for a value without a name.
    return n ? n : "?";
}

}  // namespace eng

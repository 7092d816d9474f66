/*
 * Checks evaluateEase against values worked out by hand, then against properties that hold for
 * whole families of eases. The table pins single points, while the loops check the end points, the
 * symmetry of the in-out eases and the depth of the Back dip. The final case checks that easeName
 * and easeFromName are inverses, since content refers to eases by name. Loops over the enum count
 * from 0 up to InOutBounce, so they need contiguous values and don't reach an ease placed after
 * it.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Ease;
using eng::evaluateEase;

namespace {

struct EaseRow {
    Ease ease;
    float t;
    float expected;
};

}  // namespace

TEST(Ease, ValuesAtKnownPoints) {
    // The in-out rows sit on both sides of 0.5 because each half has its own formula: InOutQuad
    // gives 2 * 0.25² = 0.125 at 0.25 and 1 - 2 * 0.25² = 0.875 at 0.75. The Circ inputs give
    // round roots: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The OutBounce rows at 1.5, 2.25 and
    // 2.625 over 2.75 are the low points between bounces.
    const EaseRow rows[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuint, 0.25f, 0.5f / 32},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        // Back: s = 1.70158.
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
        {Ease::InOutBack, 0.25f, 0.5f * 0.25f * ((1.70158f * 1.525f + 1) * 0.5f - 1.70158f * 1.525f)},
        // Bounce breakpoints at 1/2.75, 2/2.75 and 2.5/2.75.
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 2.25f / 2.75f, 0.9375f},
        {Ease::OutBounce, 2.625f / 2.75f, 0.984375f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::InBounce, 1 - 1.5f / 2.75f, 0.25f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},  // half of InBounce(0.5) = 1 - OutBounce(0.5) = 1 - 0.765625
        // Elastic: amplitude 1, period 0.3; in and out mirror each other.
        {Ease::OutElastic, 0.075f, 1.0f},  // sin(0) at t = period / 4
        {Ease::InElastic, 0.925f, 0.0f},
    };
    for (const EaseRow& r : rows)
        EXPECT_NEAR(evaluateEase(r.ease, r.t), r.expected, 1e-5f) << eng::easeName(r.ease) << " at " << r.t;
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        // The end points matter because a tween must begin at its start and finish on its end,
        // even for eases that overshoot in between.
        EXPECT_NEAR(evaluateEase(e, 0), 0, 1e-6f) << eng::easeName(e);
        EXPECT_NEAR(evaluateEase(e, 1), 1, 1e-6f) << eng::easeName(e);
    }
}

TEST(Ease, InOutEasesAreSymmetricAboutTheMiddle) {
    const Ease eases[] = {Ease::InOutSine, Ease::InOutQuad,    Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint, Ease::InOutExpo,   Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutBounce, Ease::InOutElastic};
    // Each t is below 0.5, so 1 - t lands in the other half and the two formulas are checked
    // against each other. For InOutQuad at 0.3 that is 0.18 + 0.82 = 1.
    for (Ease e : eases)
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(evaluateEase(e, t) + evaluateEase(e, 1 - t), 1.0f, 1e-5f) << eng::easeName(e) << " at " << t;
}

TEST(Ease, InBackDipsToAboutMinusATenthNearPoint42) {
    // Scans in steps of 0.0001 for the minimum. Setting the derivative of t²(2.70158t - 1.70158)
    // to zero gives t = 3.40316 / 8.10474, about 0.42, where the value is about -0.1.
    float lowest = 1, at = 0;
    for (int i = 0; i <= 10000; ++i) {
        const float t = i / 10000.0f;
        const float v = evaluateEase(Ease::InBack, t);
        if (v < lowest) {
            lowest = v;
            at = t;
        }
    }
    EXPECT_NEAR(lowest, -0.100f, 0.001f);
    EXPECT_NEAR(at, 0.419f, 0.002f);
    // OutBack mirrors it: peaks about a tenth past the end.
    EXPECT_NEAR(evaluateEase(Ease::OutBack, 1 - at), 1.100f, 0.001f);
}

TEST(Ease, OvershootChangesHowFarBackEasesSwing) {
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f);  // no overshoot: plain cubic
    // At 0.3 an overshoot of 3 gives 0.09 * (4 * 0.3 - 3) = -0.162, against about -0.080 with the
    // default.
    EXPECT_LT(evaluateEase(Ease::InBack, 0.3f, 3.0f), evaluateEase(Ease::InBack, 0.3f));
}

TEST(Ease, NamesRoundTripForContentFiles) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        // Asserted first because the next line dereferences the optional, which must not be empty.
        ASSERT_TRUE(eng::easeFromName(eng::easeName(e)).has_value()) << i;
        EXPECT_EQ(*eng::easeFromName(eng::easeName(e)), e);
    }
    EXPECT_EQ(eng::easeFromName("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(eng::easeFromName("InOutBack"), Ease::InOutBack);
    // Lookup is case-sensitive, and an unknown name gives an empty optional, not some default
    // ease.
    EXPECT_FALSE(eng::easeFromName("outquad").has_value());
    EXPECT_FALSE(eng::easeFromName("Wobble").has_value());
}

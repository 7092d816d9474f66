/*
 * Checks how a gradient turns a time into a colour. Colour keys and alpha keys are two separate
 * lists, each looked up with the same time, and the results are joined into one colour. The tests
 * cover blending, fixed steps, the rounding and clamping of key times, the limit on keys, and what
 * is read when a list is empty.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

using eng::Color;
using eng::Gradient;
using eng::GradientMode;

namespace {

// Key times are rounded when stored, which shifts blended values slightly, so the channels are
// compared with a tolerance and not for equality.
void expectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

// Red at 0.2, blue at 0.8; alpha 0 at 0, 1 at 0.5.
Gradient redToBlue(GradientMode mode) {
    return Gradient({{Color(1, 0, 0), 0.2f}, {Color(0, 0, 1), 0.8f}}, {{0, 0}, {1, 0.5f}}, mode);
}

}  // namespace

TEST(Gradient, BlendLerpsColourAndAlphaKeysIndependently) {
    const Gradient g = redToBlue(GradientMode::Blend);
    expectColor(g.evaluate(0.5f), Color(0.5f, 0, 0.5f, 1), "middle");
    // Colour: (0.35 - 0.2) / 0.6 = 0.25 of the way to blue. Alpha: 0.35 / 0.5 = 0.7, from its own
    // keys.
    expectColor(g.evaluate(0.35f), Color(0.75f, 0, 0.25f, 0.7f), "quarter of the colour span");
    // Colour: 0.05 / 0.6 = 1/12 of the way. Alpha: 0.25 / 0.5 = 0.5.
    expectColor(g.evaluate(0.25f), Color(1 - 1.0f / 12, 0, 1.0f / 12, 0.5f), "alpha half way");
}

TEST(Gradient, BlendClampsOutsideTheEndKeys) {
    const Gradient g = redToBlue(GradientMode::Blend);
    expectColor(g.evaluate(0.0f), Color(1, 0, 0, 0), "start");
    expectColor(g.evaluate(-3.0f), Color(1, 0, 0, 0), "before start");
    expectColor(g.evaluate(0.9f), Color(0, 0, 1, 1), "past the last colour key");
    expectColor(g.evaluate(7.0f), Color(0, 0, 1, 1), "far past the end");
}

TEST(Gradient, FixedTakesTheFirstKeyStrictlyAfterTheTime) {
    // Strictly after means that time 0 already skips the red key at 0 and reads green. From the
    // last key on nothing follows, so the last colour stays.
    const Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}, {Color(0, 0, 1), 1.0f}}, {{1, 0}},
                     GradientMode::Fixed);
    struct Row {
        float t;
        Color expected;
    };
    // A key at 0.5 is stored as 32768/65535, a hair above 0.5, so 0.5 itself still reads green.
    const Row rows[] = {
        {-1.0f, Color(1, 0, 0)}, {0.0f, Color(0, 1, 0)}, {0.3f, Color(0, 1, 0)}, {0.5f, Color(0, 1, 0)},
        {0.51f, Color(0, 0, 1)}, {1.0f, Color(0, 0, 1)}, {2.0f, Color(0, 0, 1)},
    };
    for (const Row& r : rows) expectColor(g.evaluate(r.t), r.expected, std::to_string(r.t).c_str());
}

TEST(Gradient, KeyTimesAreStoredInSixteenBitSteps) {
    const Gradient g({{Color(1, 0, 0), 0.25f}, {Color(0, 0, 1), 1.5f}}, {{0.5f, -1.0f}});
    // 0.25 * 65535 = 16383.75, which rounds to 16384. The times 1.5 and -1 are outside the range
    // and are clamped to 1 and 0.
    EXPECT_FLOAT_EQ(g.colorKeys()[0].time, 16384.0f / 65535.0f);
    EXPECT_FLOAT_EQ(g.colorKeys()[1].time, 1.0f);
    EXPECT_FLOAT_EQ(g.alphaKeys()[0].time, 0.0f);
}

TEST(Gradient, SortsKeysAndKeepsAtMostEightOfEach) {
    std::vector<eng::GradientColorKey> colours;
    // Ten keys are given in falling order, so cutting to eight before sorting drops 0.1 and 0.0;
    // sorting first would drop 0.8 and 0.9 instead.
    for (int i = 9; i >= 0; --i) colours.push_back({Color(i / 10.0f, 0, 0), i / 10.0f});
    const Gradient g(colours, {});
    ASSERT_EQ(g.colorKeys().size(), Gradient::kMaxKeys);
    // The first eight given were 0.9 down to 0.2; sorted they run 0.2 .. 0.9.
    EXPECT_NEAR(g.colorKeys().front().time, 0.2f, 1e-4f);
    EXPECT_NEAR(g.colorKeys().back().time, 0.9f, 1e-4f);
    // Each key's red equals its time, so a blend between the keys at 0.5 and 0.6 gives back the
    // time itself.
    expectColor(g.evaluate(0.55f), Color(0.55f, 0, 0, 1), "no alpha keys: opaque");
}

TEST(Gradient, NoKeysReadsOpaqueWhite) {
    expectColor(Gradient().evaluate(0.4f), Color::white(), "empty");
    // The lists fall back separately: missing colours read white, while the single alpha key
    // applies at every time.
    expectColor(Gradient({}, {{0.25f, 0}}).evaluate(0.4f), Color(1, 1, 1, 0.25f), "alpha only");
}

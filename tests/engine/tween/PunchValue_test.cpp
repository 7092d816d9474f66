/*
 * Checks how a punch is cut into swings and how it plays on a value. The first tests build a
 * PunchValue alone and read the offsets and segment ends ready after construction. The last one
 * hands it to a TweenSystem and steps frame by frame to each swing's end. There the offsets are
 * added to the value found at the start, and the final offset of zero brings it back.
 */
#include "engine/tween/PunchValue.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"

using eng::Vec3;

namespace {

void expectVec(const Vec3& got, const Vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The getter and setter are dummies, as only the swing table is inspected.
eng::PunchValue punch(float duration, int vibrato = 10, float elasticity = 1) {
    return eng::PunchValue([] { return Vec3(0); }, [](const Vec3&) {}, Vec3(1, 2, 0), duration, vibrato, elasticity);
}

}  // namespace

TEST(PunchValue, SwingsShrinkAndAlternate) {
    struct Row {
        const char* name;
        float duration;
        int vibrato;
        float elasticity;
        std::vector<float> factors;  // offset i = factor x punch
    };
    // The swing count is duration times vibrato, with a minimum of 2: 0.5 * 10 = 5, while 0.3 * 2
    // falls short and is raised. With five swings the strength drops by a fifth each time and the
    // sign alternates; elasticity scales only the negative swings, so -0.8 * 0.5 = -0.4. The last
    // factor is 0.
    const Row rows[] = {
        {"half a second, 10 vibrato", 0.5f, 10, 1, {1, -0.8f, 0.6f, -0.4f, 0}},
        {"elasticity scales the swings back", 0.5f, 10, 0.5f, {1, -0.4f, 0.6f, -0.2f, 0}},
        {"elasticity is clamped to 1", 0.5f, 10, 3, {1, -0.8f, 0.6f, -0.4f, 0}},
        {"at least two swings", 0.3f, 2, 1, {1, 0}},
    };
    for (const Row& r : rows) {
        const eng::PunchValue p = punch(r.duration, r.vibrato, r.elasticity);
        ASSERT_EQ(p.offsets().size(), r.factors.size()) << r.name;
        for (std::size_t i = 0; i < r.factors.size(); ++i)
            expectVec(p.offsets()[i], Vec3(1, 2, 0) * r.factors[i], std::string(r.name) + " #" + std::to_string(i));
    }
}

TEST(PunchValue, LaterSwingsLastLonger) {
    const eng::PunchValue p = punch(0.5f);
    // 1/30, 2/30 .. 5/30 s of the half second.
    const float ends[] = {1 / 15.0f, 3 / 15.0f, 6 / 15.0f, 10 / 15.0f, 1};
    // Five swings get shares 1 to 5 of 1 + 2 + 3 + 4 + 5 = 15, and each end is the running sum: 1,
    // 3, 6, 10, 15 over 15.
    ASSERT_EQ(p.segmentEnds().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(p.segmentEnds()[i], ends[i], 1e-6f) << i;
}

TEST(PunchValue, ReachesEachSwingAndReturnsToTheStart) {
    eng::TweenSystem tweens;
    Vec3 scale(1);
    const Vec3 kick(0.3f, 0.3f, 0.3f);
    // The set ease is ignored: each swing is OutQuad.
    tweens
        .add(std::make_unique<eng::PunchValue>([&] { return scale; }, [&](const Vec3& v) { scale = v; }, kick, 0.5f),
             0.5f, nullptr)
        .setEase(eng::Ease::Linear);
    // The first swing lasts 0.5 / 15 = 1/30 s, so this frame is half of it, and OutQuad at 0.5 is
    // 0.75.
    tweens.update(1 / 60.0f);
    expectVec(scale, Vec3(1) + kick * 0.75f, "half way through the first swing");
    tweens.update(1 / 60.0f);
    expectVec(scale, Vec3(1) + kick, "first swing");
    const float factors[] = {-0.8f, 0.6f, -0.4f};
    for (int i = 0; i < 3; ++i) {
        // Swing i + 2 lasts (i + 2) / 30 s, so each update stops exactly on a swing's end.
        tweens.update((i + 2) / 30.0f);
        expectVec(scale, Vec3(1) + kick * factors[i], "swing " + std::to_string(i + 2));
    }
    tweens.update(5 / 30.0f);
    // Compared exactly, since a punch that left a small error behind would drift when repeated.
    EXPECT_EQ(scale, Vec3(1));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

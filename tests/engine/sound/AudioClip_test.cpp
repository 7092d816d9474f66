/*
 * Checks how sound clips are made and stored: generated tones, noise and chimes, joined sequences,
 * clips from given samples, and deferred clips whose maker runs on first need. Clips hold 16-bit
 * values, which pcm returns directly and samples returns as floats, interleaved when there are two
 * channels. Generated sounds are judged by peaks and zero crossings, given samples by exact
 * values.
 */
#include "engine/sound/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace eng;

namespace {
// A sine rises through zero once per period, so this count divided by the length is the pitch.
// Neighbouring samples are compared directly, which only makes sense for mono clips.
int risingZeroCrossings(const AudioClip& c) {
    const std::vector<float> s = c.samples();
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}
// Times are in seconds and become sample indices without a bounds check, so the range must lie
// inside a mono clip.
float peakIn(const AudioClip& c, float from, float to) {
    const std::vector<float> s = c.samples();
    float p = 0;
    for (int i = static_cast<int>(from * AudioClip::kSampleRate); i < static_cast<int>(to * AudioClip::kSampleRate); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}
}  // namespace

TEST(AudioClip, ToneHasItsLengthPitchAndAmplitude) {
    const ClipHandle t = AudioClip::tone("a440", 440, 0.5f, 0.3f);
    EXPECT_EQ(t->frames(), 24000);
    EXPECT_FLOAT_EQ(t->length(), 0.5f);
    // 440 Hz for half a second is 220 periods; one crossing may be lost or gained at the ends.
    EXPECT_NEAR(risingZeroCrossings(*t), 220, 1);
    // The window leaves out the fades at both ends, where the amplitude is lower.
    EXPECT_NEAR(peakIn(*t, 0.1f, 0.4f), 0.3f, 1e-3f);
    EXPECT_LT(std::fabs(t->samples().front()), 1e-6f);  // faded in and out: no click
    EXPECT_LT(std::fabs(t->samples().back()), 0.01f);
}

TEST(AudioClip, NoiseIsRepeatableBySeedAndFades) {
    const ClipHandle a = AudioClip::noiseBurst("hit", 0.3f, 0.5f, 9);
    const ClipHandle b = AudioClip::noiseBurst("hit", 0.3f, 0.5f, 9);
    const ClipHandle c = AudioClip::noiseBurst("hit", 0.3f, 0.5f, 10);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(a->samples(), c->samples());
    EXPECT_GT(peakIn(*a, 0, 0.05f), 3 * peakIn(*a, 0.25f, 0.29f));
}

TEST(AudioClip, ChimeRingsThenDecays) {
    const ClipHandle c = AudioClip::chime("KeyPick", 880, 1.0f);
    EXPECT_GT(peakIn(*c, 0, 0.1f), 0.2f);
    EXPECT_GT(peakIn(*c, 0, 0.1f), 5 * peakIn(*c, 0.8f, 0.95f));
}

TEST(AudioClip, SequenceJoinsPartsAndWidensMonoInStereo) {
    const ClipHandle mono = AudioClip::fromSamples("m", 1, {0.5f, 0.25f});
    const ClipHandle stereo = AudioClip::fromSamples("s", 2, {0.125f, -0.75f});
    const ClipHandle seq = AudioClip::sequence("jingle", {mono, nullptr, stereo});
    EXPECT_EQ(seq->channels, 2);
    // The null part is skipped. One stereo part makes the whole result stereo, so each mono sample
    // is written twice, 0.5 becoming 0.5, 0.5.
    EXPECT_EQ(seq->samples(), (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f, 0.125f, -0.75f}));
}

TEST(AudioClip, BadLengthsGiveEmptyClips) {
    EXPECT_EQ(AudioClip::tone("x", 440, -1)->frames(), 0);
    EXPECT_EQ(AudioClip::silence("x", std::nanf(""))->frames(), 0);
    EXPECT_EQ(AudioClip::fromSamples("odd", 2, {0.1f, 0.2f, 0.3f})->frames(), 1);  // a half frame is dropped
}

TEST(AudioClip, DeferredClipKnowsItsLengthAndMakesItsSamplesOnceOnFirstNeed) {
    int made = 0;
    const ClipHandle c = AudioClip::deferred("later", 2, 3, [&] {
        ++made;
        return std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f};  // short of 3 stereo frames: padded with silence
    });
    // Frames and length come from the declared count, so asking for them, or for ready, must not
    // run the maker.
    EXPECT_EQ(c->frames(), 3);
    EXPECT_FLOAT_EQ(c->length(), 3.0f / AudioClip::kSampleRate);
    EXPECT_FALSE(c->ready());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(c->samples(), (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0, 0}));
    EXPECT_TRUE(c->ready());
    (void)c->samples();
    EXPECT_EQ(made, 1);

    const ClipHandle cut = AudioClip::deferred("cut", 1, 2, [] { return std::vector<float>{0.5f, 0.625f, 0.75f}; });
    EXPECT_EQ(cut->samples(), (std::vector<float>{0.5f, 0.625f}));  // the length never changes
}

TEST(AudioClip, ThreadsAskingForADeferredClipTogetherShareOneMaking) {
    std::atomic<int> made{0};
    const ClipHandle c = AudioClip::deferred("shared", 1, 48000, [&] {
        ++made;
        return std::vector<float>(48000, 0.25f);
    });
    std::vector<std::thread> askers;
    std::atomic<int> right{0};
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&] {
            // 0.25 * 32768 = 8192. Checking the last sample as well as the size would show a clip
            // handed out before it was filled.
            if (c->pcm().size() == 48000 && c->pcm().back() == 8192) ++right;  // 0.25 in 16 bits
        });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(right, 4);  // nobody saw a half-made clip
}

TEST(AudioClip, SamplesAreKeptAsRounded16BitValuesClippedToFullScale) {
    // Rows: float in, 16-bit value kept. Out-of-range and non-finite input must not wrap round.
    const std::vector<std::pair<float, std::int16_t>> rows = {
        {0.5f, 16384},  {-1.0f, -32768}, {1.0f, 32767},     {2.5f, 32767}, {-3.0f, -32768},
        {0.1f, 3277},   {-0.1f, -3277},  {1e-6f, 0},        {std::nanf(""), 0}, {INFINITY, 0},
    };
    std::vector<float> in;
    for (const auto& row : rows) in.push_back(row.first);
    // Values are scaled by 32768 and rounded: 0.1 gives 3276.8 and is kept as 3277. 1.0 would give
    // 32768, one more than 16 bits can hold, so it clips to 32767, while -1.0 fits exactly.
    // Infinity becomes silence like NaN, not full scale.
    const ClipHandle c = AudioClip::fromSamples("q", 1, in);
    ASSERT_EQ(c->pcm().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(c->pcm()[i], rows[i].second) << "row " << i;
    EXPECT_NEAR(c->samples()[5], 0.1f, 0.5f / AudioClip::kPcmScale);  // within half a step of what was made
}

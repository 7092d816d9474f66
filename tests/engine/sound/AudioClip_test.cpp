#include "engine/sound/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {
int risingZeroCrossings(const AudioClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        if (c.samples[i - 1] < 0 && c.samples[i] >= 0) ++n;
    return n;
}
float peakIn(const AudioClip& c, float from, float to) {
    float p = 0;
    for (int i = static_cast<int>(from * AudioClip::kSampleRate); i < static_cast<int>(to * AudioClip::kSampleRate); ++i)
        p = std::max(p, std::fabs(c.samples[i]));
    return p;
}
}  // namespace

TEST(AudioClip, ToneHasItsLengthPitchAndAmplitude) {
    const ClipHandle t = AudioClip::tone("a440", 440, 0.5f, 0.3f);
    EXPECT_EQ(t->frames(), 24000);
    EXPECT_FLOAT_EQ(t->length(), 0.5f);
    EXPECT_NEAR(risingZeroCrossings(*t), 220, 1);
    EXPECT_NEAR(peakIn(*t, 0.1f, 0.4f), 0.3f, 1e-3f);
    EXPECT_LT(std::fabs(t->samples.front()), 1e-6f);  // faded in and out: no click
    EXPECT_LT(std::fabs(t->samples.back()), 0.01f);
}

TEST(AudioClip, NoiseIsRepeatableBySeedAndFades) {
    const ClipHandle a = AudioClip::noiseBurst("hit", 0.3f, 0.5f, 9);
    const ClipHandle b = AudioClip::noiseBurst("hit", 0.3f, 0.5f, 9);
    const ClipHandle c = AudioClip::noiseBurst("hit", 0.3f, 0.5f, 10);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, c->samples);
    EXPECT_GT(peakIn(*a, 0, 0.05f), 3 * peakIn(*a, 0.25f, 0.29f));
}

TEST(AudioClip, ChimeRingsThenDecays) {
    const ClipHandle c = AudioClip::chime("KeyPick", 880, 1.0f);
    EXPECT_GT(peakIn(*c, 0, 0.1f), 0.2f);
    EXPECT_GT(peakIn(*c, 0, 0.1f), 5 * peakIn(*c, 0.8f, 0.95f));
}

TEST(AudioClip, SequenceJoinsPartsAndWidensMonoInStereo) {
    const ClipHandle mono = AudioClip::fromSamples("m", 1, {0.5f, 0.25f});
    const ClipHandle stereo = AudioClip::fromSamples("s", 2, {0.1f, 0.2f});
    const ClipHandle seq = AudioClip::sequence("jingle", {mono, nullptr, stereo});
    EXPECT_EQ(seq->channels, 2);
    EXPECT_EQ(seq->samples, (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f, 0.1f, 0.2f}));
}

TEST(AudioClip, BadLengthsGiveEmptyClips) {
    EXPECT_EQ(AudioClip::tone("x", 440, -1)->frames(), 0);
    EXPECT_EQ(AudioClip::silence("x", std::nanf(""))->frames(), 0);
    EXPECT_EQ(AudioClip::fromSamples("odd", 2, {0.1f, 0.2f, 0.3f})->frames(), 1);  // a half frame is dropped
}

#include "game/presentation/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace game {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kRate = static_cast<float>(eng::AudioClip::kSampleRate);
constexpr float kEdgeFade = 0.004f;  // s, one-shot clips fade in and out over this

double waveAt(SynthWave w, double phase) {  // phase in cycles
    const double x = kTwoPi * phase;
    switch (w) {
        case SynthWave::Sine: return std::sin(x);
        case SynthWave::Triangle: {
            const double f = phase - std::floor(phase);
            return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
        }
        case SynthWave::Warm: return (std::sin(x) + 0.3 * std::sin(2 * x) + 0.12 * std::sin(3 * x)) / 1.3;
        case SynthWave::Reed:
            return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5 + std::sin(7 * x) / 7) / 1.2;
    }
    return 0;
}
}  // namespace

SoundSynth::SoundSynth(float seconds, bool looping)
    : samples_(static_cast<std::size_t>(std::max(1.0f, std::round(std::max(seconds, 0.0f) * kRate))), 0.0f),
      looping_(looping) {}

float SoundSynth::midiHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void SoundSynth::add(long long frame, float value) {
    const auto n = static_cast<long long>(samples_.size());
    if (looping_) frame = ((frame % n) + n) % n;
    if (frame < 0 || frame >= n) return;
    samples_[static_cast<std::size_t>(frame)] += value;
}

void SoundSynth::note(const SynthNote& n) {
    const int count = static_cast<int>(std::round(n.length * kRate));
    if (count <= 0 || !(n.hz > 0)) return;
    const auto first = static_cast<long long>(std::round(n.start * kRate));
    const double ratio = n.glideToHz > 0 ? static_cast<double>(n.glideToHz) / n.hz : 1.0;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float left = static_cast<float>(count - i) / kRate;
        float env = 1;
        if (n.attack > 0 && t < n.attack) env = t / n.attack;
        else if (n.decay > 0) env = std::exp(-n.decay * (t - n.attack));
        if (n.release > 0 && left < n.release) env *= left / n.release;
        double hz = n.hz * std::pow(ratio, static_cast<double>(i) / count);
        if (n.vibratoDepth > 0) hz *= std::pow(2.0, n.vibratoDepth / 12.0 * std::sin(kTwoPi * n.vibratoHz * t));
        phase += hz / kRate;
        add(first + i, n.gain * env * static_cast<float>(waveAt(n.wave, phase)));
    }
}

void SoundSynth::noise(float start, float length, float gain, float decayPerSecond, float lowpassHz, unsigned seed,
                       float attack) {
    const int count = static_cast<int>(std::round(length * kRate));
    if (count <= 0) return;
    const auto first = static_cast<long long>(std::round(start * kRate));
    eng::Random random(seed);
    // One-pole low-pass: y += a (x - y), a from the cut-off frequency.
    const float a = 1.0f - std::exp(-static_cast<float>(kTwoPi) * std::max(lowpassHz, 20.0f) / kRate);
    float y = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float left = static_cast<float>(count - i) / kRate;
        y += a * (random.range(-1.0f, 1.0f) - y);
        float env = std::exp(-decayPerSecond * t);
        if (attack > 0 && t < attack) env *= t / attack;
        if (left < 0.01f) env *= left / 0.01f;
        add(first + i, gain * env * y);
    }
}

eng::ClipHandle SoundSynth::finish(std::string name, float peak) const {
    std::vector<float> out = samples_;
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::fabs(v));
    const float scale = loudest > 0 ? peak / loudest : 0;
    for (float& v : out) v *= scale;
    if (!looping_) {
        const int fade = std::min(static_cast<int>(kEdgeFade * kRate), static_cast<int>(out.size()) / 2);
        for (int i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / fade;
            out[static_cast<std::size_t>(i)] *= g;
            out[out.size() - 1 - static_cast<std::size_t>(i)] *= g;
        }
    }
    return eng::AudioClip::fromSamples(std::move(name), 1, std::move(out));
}

}  // namespace game

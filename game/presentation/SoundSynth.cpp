/*
 * Synthesises mono clips in memory. deferred wraps a composer in a closure that builds a
 * SoundSynth when the samples are needed, lets the composer add notes and noise, and returns the
 * mix scaled by finishedSamples. note and noise compute one value per frame and sum it through
 * add, which alone decides whether frames outside the buffer wrap or are dropped. Gains matter
 * only relative to one another, since the loudest sample sets the final scale.
 */
#include "game/presentation/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace game {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kRate = static_cast<float>(eng::AudioClip::kSampleRate);
constexpr float kEdgeFade = 0.004f;  // s, one-shot clips fade in and out over this

double waveFormula(SynthWave w, double phase) {  // phase in cycles
    const double x = kTwoPi * phase;
    switch (w) {
        case SynthWave::Sine: return std::sin(x);
        case SynthWave::Triangle: {
            const double f = phase - std::floor(phase);
            // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back through 0 at
            // 0.75.
            return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
        }
        case SynthWave::Warm: return (std::sin(x) + 0.3 * std::sin(2 * x) + 0.12 * std::sin(3 * x)) / 1.3;
        case SynthWave::Reed:
            return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5 + std::sin(7 * x) / 7) / 1.2;
    }
    return 0;
}

// One cycle of each wave, read with linear interpolation: the music alone is
// millions of samples, and a table keeps start-up quick.
class WaveTable {
public:
    static constexpr int kSize = 4096;
    explicit WaveTable(SynthWave w) {
        // The loop runs up to and including kSize: the extra entry closes the cycle, so at() can
        // read table_[i + 1] when i is 4095.
        for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(waveFormula(w, static_cast<double>(i) / kSize));
    }
    float at(double phase) const {
        // Only the position within the cycle counts: phase 2.25 gives 0.25, which is entry 1024.
        const double f = (phase - std::floor(phase)) * kSize;
        const int i = static_cast<int>(f);
        const float frac = static_cast<float>(f - i);
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

private:
    float table_[kSize + 1];
};

const WaveTable& tableFor(SynthWave w) {
    // Built once, on the first call, and kept for the rest of the process, so the returned
    // references stay valid.
    static const WaveTable sine(SynthWave::Sine), triangle(SynthWave::Triangle), warm(SynthWave::Warm),
        reed(SynthWave::Reed);
    switch (w) {
        case SynthWave::Sine: return sine;
        case SynthWave::Triangle: return triangle;
        case SynthWave::Warm: return warm;
        case SynthWave::Reed: return reed;
    }
    return sine;
}
}  // namespace

int SoundSynth::framesFor(float seconds) {
    // The minimum of one frame also protects add(), which takes a remainder by the buffer length.
    return static_cast<int>(std::max(1.0f, std::round(std::max(seconds, 0.0f) * kRate)));
}

SoundSynth::SoundSynth(float seconds, bool looping)
    : samples_(static_cast<std::size_t>(framesFor(seconds)), 0.0f), looping_(looping) {}

eng::ClipHandle SoundSynth::deferred(std::string name, float seconds, float peak, Composer compose, bool looping) {
    // The length comes from framesFor here and in the constructor, so the announced frame count
    // matches the samples delivered. compose runs later, so whatever it captures by reference must
    // still exist then.
    return eng::AudioClip::deferred(std::move(name), 1, framesFor(seconds),
                                    [seconds, peak, looping, compose = std::move(compose)] {
                                        SoundSynth synth(seconds, looping);
                                        compose(synth);
                                        return synth.finishedSamples(peak);
                                    });
}

// Twelve semitones double the frequency: note 81 gives 880 Hz, note 57 gives 220 Hz.
float SoundSynth::midiHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void SoundSynth::add(long long frame, float value) {
    const auto n = static_cast<long long>(samples_.size());
    // C++ remainders keep the sign, so n is added and the remainder taken again: with n = 100,
    // frame -3 becomes 97 and frame 205 becomes 5.
    if (looping_) frame = ((frame % n) + n) % n;
    if (frame < 0 || frame >= n) return;
    samples_[static_cast<std::size_t>(frame)] += value;
}

void SoundSynth::note(const SynthNote& n) {
    const int count = static_cast<int>(std::round(n.length * kRate));
    // A pitch of zero or below is refused before the glide ratio divides by it; written this way,
    // the test also catches NaN.
    if (count <= 0 || !(n.hz > 0)) return;
    const auto first = static_cast<long long>(std::round(n.start * kRate));
    const WaveTable& wave = tableFor(n.wave);
    // Pitch and decay move by a constant factor per sample.
    const double glide = n.glideToHz > 0 ? std::pow(static_cast<double>(n.glideToHz) / n.hz, 1.0 / count) : 1.0;
    const double fall = n.decay > 0 ? std::exp(-static_cast<double>(n.decay) / kRate) : 1.0;
    const int attackFrames = static_cast<int>(std::max(0.0f, n.attack) * kRate);
    const int releaseFrames = static_cast<int>(std::max(0.0f, n.release) * kRate);
    double hz = n.hz;
    double decayed = 1;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        float env;
        if (i < attackFrames) {
            env = static_cast<float>(i) / attackFrames;
        } else {
            // The decay starts only once the attack is over, so the fall begins from full level.
            env = static_cast<float>(decayed);
            decayed *= fall;
        }
        const int left = count - i;
        // The release multiplies whatever level the attack or decay has reached. left is at least
        // 1, so a release of zero frames never gets to the division.
        if (left < releaseFrames) env *= static_cast<float>(left) / releaseFrames;
        double now = hz;
        if (n.vibratoDepth > 0)
            now *= std::exp2(n.vibratoDepth / 12.0 * std::sin(kTwoPi * n.vibratoHz * i / kRate));
        // Phase is accumulated from the current pitch, so glide and vibrato bend the wave without
        // a jump. Vibrato alters only the copy in now, leaving the glide in hz undisturbed.
        phase += now / kRate;
        // A glide from 440 to 880 Hz passes about 622 Hz halfway, an equal musical step on either
        // side.
        hz *= glide;
        add(first + i, n.gain * env * wave.at(phase));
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
        // Unlike in note, the decay runs from the first sample, under the attack ramp as well.
        float env = std::exp(-decayPerSecond * t);
        if (attack > 0 && t < attack) env *= t / attack;
        if (left < 0.01f) env *= left / 0.01f;
        add(first + i, gain * env * y);
    }
}

std::vector<float> SoundSynth::finishedSamples(float peak) const {
    std::vector<float> out = samples_;
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::fabs(v));
    // A silent mix gets scale 0 instead of a division by zero; a loudest sample of 2 with peak 0.8
    // gives 0.4.
    const float scale = loudest > 0 ? peak / loudest : 0;
    for (float& v : out) v *= scale;
    if (!looping_) {
        // Half the buffer is the limit, so the two fades of a very short clip cannot overlap.
        const int fade = std::min(static_cast<int>(kEdgeFade * kRate), static_cast<int>(out.size()) / 2);
        for (int i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / fade;
            out[static_cast<std::size_t>(i)] *= g;
            out[out.size() - 1 - static_cast<std::size_t>(i)] *= g;
        }
    }
    return out;
}

}  // namespace game

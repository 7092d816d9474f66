/*
 * Builds clips along two paths. The synthesisers fill a mono float buffer and pass it through
 * fromSamples, which converts it to 16-bit and leaves fromPcm to build a clip that is ready at
 * once. A deferred clip stores only its recipe and length, and the first pcm() call runs the
 * recipe through the same conversion. Joining clips works on the 16-bit values directly, so
 * nothing is rounded twice.
 */
#include "engine/sound/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace eng {

namespace {
constexpr double kTwoPi = 6.283185307179586;

int framesFor(float seconds) {
    // Written as a negated comparison so that NaN also ends up here and gives an empty clip. The
    // next line caps the length at 600 seconds, which keeps the result within int: 0.5 s gives
    // 24000 frames, the cap 28.8 million.
    if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
    return static_cast<int>(std::lround(std::min(seconds, 600.0f) * AudioClip::kSampleRate));
}

// Linear fade in over `attack` and out over `release`, in seconds.
float envelope(int i, int frames, float attack, float release) {
    const float t = static_cast<float>(i) / AudioClip::kSampleRate;
    const float left = static_cast<float>(frames - i) / AudioClip::kSampleRate;
    float g = 1;
    // The smaller ramp wins when a short clip makes the fades overlap. With an attack of 0.005 s
    // (240 frames), frame 0 has gain 0 and frame 120 has 0.5.
    if (attack > 0 && t < attack) g = std::min(g, t / attack);
    if (release > 0 && left < release) g = std::min(g, left / release);
    return g;
}

float wave(Waveform w, double phase) {  // phase in cycles
    // Subtracting the floor keeps f in 0..1 for negative phases too: -0.25 becomes 0.75.
    const double f = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * f));
        case Waveform::Square: return f < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Waveform::Saw: return static_cast<float>(2 * f - 1);
    }
    return 0;
}

// The result has exactly `count` values: surplus samples are dropped and missing ones stay zero.
std::vector<std::int16_t> toPcm(const std::vector<float>& samples, std::size_t count) {
    std::vector<std::int16_t> pcm(count, 0);
    const std::size_t n = std::min(count, samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        // NaN and infinity become silence here, because clamping does not remove a NaN and
        // rounding one to an integer has no defined value.
        const float v = std::isfinite(samples[i]) ? samples[i] * AudioClip::kPcmScale : 0.0f;
        // Clamping comes before the narrowing cast, which would otherwise wrap: 1.0 scales to
        // 32768, one more than the type holds, and is stored as 32767.
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
    }
    return pcm;
}
}  // namespace

const std::vector<std::int16_t>& AudioClip::pcm() const {
    if (!ready()) {
        // Threads that arrive together all enter call_once; one makes the samples and the rest
        // wait. The release store comes last and pairs with the acquire in ready(), so a thread
        // that sees true also sees the finished pcm_. A clip with no recipe becomes silence of its
        // stated length.
        std::call_once(made_, [this] {
            pcm_ = toPcm(make_ ? make_() : std::vector<float>{}, static_cast<std::size_t>(frames_) * channels);
            make_ = nullptr;  // frees what the recipe captured
            ready_.store(true, std::memory_order_release);
        });
    }
    return pcm_;
}

std::vector<float> AudioClip::samples() const {
    const std::vector<std::int16_t>& p = pcm();
    std::vector<float> out(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) out[i] = p[i] / kPcmScale;
    return out;
}

ClipHandle AudioClip::fromSamples(std::string name, int channels, std::vector<float> samples) {
    channels = channels == 2 ? 2 : 1;
    // Cuts a trailing half frame, which fromPcm relies on: 5 stereo samples keep 4, or two frames.
    return fromPcm(std::move(name), channels, toPcm(samples, samples.size() - samples.size() % channels));
}

ClipHandle AudioClip::fromPcm(std::string name, int channels, std::vector<std::int16_t> pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    // Must be counted before the move below empties `pcm`.
    clip->frames_ = static_cast<int>(pcm.size()) / channels;
    clip->pcm_ = std::move(pcm);
    clip->ready_ = true;
    return clip;
}

ClipHandle AudioClip::deferred(std::string name, int channels, int frames, SampleMaker make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels == 2 ? 2 : 1;
    // A negative count would turn into a huge size when pcm() converts it, so it becomes an empty
    // clip.
    clip->frames_ = std::max(frames, 0);
    clip->make_ = std::move(make);
    return clip;
}

ClipHandle AudioClip::silence(std::string name, float seconds) {
    return fromSamples(std::move(name), 1, std::vector<float>(framesFor(seconds), 0.0f));
}

ClipHandle AudioClip::tone(std::string name, float frequencyHz, float seconds, float amplitude, Waveform w,
                           float attack, float release) {
    // The phase of each sample is worked out afresh from its index in double precision, so
    // rounding errors do not pile up over a long note.
    const int n = framesFor(seconds);
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i)
        s[i] = amplitude * envelope(i, n, attack, release) * wave(w, static_cast<double>(frequencyHz) * i / kSampleRate);
    return fromSamples(std::move(name), 1, std::move(s));
}

ClipHandle AudioClip::sweep(std::string name, float fromHz, float toHz, float seconds, float amplitude) {
    const int n = framesFor(seconds);
    std::vector<float> s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        // The phase is summed step by step because the frequency changes; multiplying the current
        // frequency by the elapsed time would bend the glide past its target. Going from 200 to
        // 400 Hz, the midpoint runs at 300 Hz and adds 300 / 48000 = 0.00625 cycles.
        phase += (fromHz + (toHz - fromHz) * u) / kSampleRate;
        s[i] = amplitude * envelope(i, n, 0.005f, 0.03f) * static_cast<float>(std::sin(kTwoPi * phase));
    }
    return fromSamples(std::move(name), 1, std::move(s));
}

ClipHandle AudioClip::noiseBurst(std::string name, float seconds, float amplitude, unsigned seed,
                                 float decayPerSecond) {
    const int n = framesFor(seconds);
    std::vector<float> s(n);
    Random random(seed);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // One random draw per sample, in order, makes the same seed give the same burst. A decay
        // of 8 brings the level down to about 37% after 1/8 s.
        s[i] = amplitude * std::exp(-decayPerSecond * t) * envelope(i, n, 0.002f, 0.01f) * random.range(-1.0f, 1.0f);
    }
    return fromSamples(std::move(name), 1, std::move(s));
}

ClipHandle AudioClip::chime(std::string name, float baseHz, float seconds, float amplitude) {
    struct Partial {
        float ratio, gain, decay;
    };
    // The gains add up to 1, so the partials together stay within the amplitude. Higher partials
    // decay faster, leaving mostly the base note at the end.
    static const Partial partials[] = {{1.0f, 0.6f, 3}, {2.76f, 0.25f, 5}, {5.4f, 0.1f, 8}, {8.93f, 0.05f, 12}};
    const int n = framesFor(seconds);
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        for (const Partial& p : partials) v += p.gain * std::exp(-p.decay * t) * std::sin(kTwoPi * baseHz * p.ratio * t);
        s[i] = amplitude * envelope(i, n, 0.002f, 0.02f) * static_cast<float>(v);
    }
    return fromSamples(std::move(name), 1, std::move(s));
}

ClipHandle AudioClip::sequence(std::string name, const std::vector<ClipHandle>& parts) {
    // The channel count has to be settled before any samples are copied, since one stereo part
    // changes how every mono part is written.
    int channels = 1;
    for (const ClipHandle& p : parts)
        if (p && p->channels == 2) channels = 2;
    std::vector<std::int16_t> s;
    for (const ClipHandle& p : parts) {
        if (!p) continue;
        // Deferred parts are made here, so a sequence is ready as soon as it is returned. Null
        // parts are skipped, and no parts at all give a clip of zero frames.
        const std::vector<std::int16_t>& part = p->pcm();
        if (p->channels == channels) {
            s.insert(s.end(), part.begin(), part.end());
        } else {  // a mono part in a stereo sequence plays on both sides
            for (std::int16_t v : part) s.insert(s.end(), {v, v});
        }
    }
    return fromPcm(std::move(name), channels, std::move(s));
}

}  // namespace eng

#pragma once
// A small offline synthesiser for the game's sound effects and music: notes
// with an attack, an exponential decay and a release that always reaches zero,
// pitch glides, vibrato and low-passed noise, summed into one mono buffer.
//
// A looping buffer wraps what runs past its end round to the start, so the
// clip loops without a seam; a one-shot buffer is cut at its end and gets a
// short fade at both edges, so it never clicks.
//
// deferred() gives the clip at once and synthesises it on first need (see
// eng::AudioClip): its length is fixed by `seconds` alone.
#include <functional>
#include <string>
#include <vector>

#include "engine/sound/AudioClip.h"

namespace game {

enum class SynthWave {
    Sine,      // pure tone
    Triangle,  // soft, flute-like
    Warm,      // sine with gentle 2nd and 3rd harmonics: plucks and bells of the melody
    Reed,      // a few odd harmonics: a rounded square for the bass
};

struct SynthNote {
    float start = 0;          // s into the buffer
    float length = 0.2f;      // s, release included
    float hz = 440;           // start pitch
    float gain = 0.5f;        // peak amplitude before the mix is normalised
    SynthWave wave = SynthWave::Sine;
    float attack = 0.005f;    // s of linear rise
    float decay = 0;          // per second, exponential fall after the attack (0: held)
    float release = 0.03f;    // s of linear fall to zero at the note's end
    float glideToHz = 0;      // > 0: the pitch slides (exponentially) to this by the end
    float vibratoHz = 0;      // pitch wobble rate
    float vibratoDepth = 0;   // semitones of wobble
};

class SoundSynth {
public:
    SoundSynth(float seconds, bool looping = false);

    void note(const SynthNote& n);
    // White noise through a one-pole low-pass, fading exponentially.
    void noise(float start, float length, float gain, float decayPerSecond, float lowpassHz, unsigned seed,
               float attack = 0.002f);
    using Composer = std::function<void(SoundSynth&)>;
    // A clip of `seconds` whose notes `compose` writes into a fresh synth when
    // the samples are first needed; the mix is then scaled to `peak`.
    static eng::ClipHandle deferred(std::string name, float seconds, float peak, Composer compose,
                                    bool looping = false);
    static int framesFor(float seconds);  // a buffer's length: at least one frame

    static float midiHz(float midiNote);  // 69 = A4 = 440 Hz
    int frames() const { return static_cast<int>(samples_.size()); }

private:
    void add(long long frame, float value);
    // The mix scaled to `peak` (and faded at the edges of a one-shot).
    std::vector<float> finishedSamples(float peak) const;

    std::vector<float> samples_;
    bool looping_;
};

}  // namespace game

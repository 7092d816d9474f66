#pragma once
// Sound data: float PCM at the mixer's rate (48 kHz), mono or stereo,
// interleaved. Clips are shared and never change once made, so the mixer's
// audio thread can read them while the game runs.
//
// The synthesisers give the game real sounds without asset files: every
// result is deterministic (noise takes a seed).
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip;
using ClipHandle = std::shared_ptr<const AudioClip>;

enum class Waveform { Sine, Square, Triangle, Saw };

struct AudioClip {
    static constexpr int kSampleRate = 48000;

    std::string name;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // interleaved, -1..1

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }  // seconds

    static ClipHandle fromSamples(std::string name, int channels, std::vector<float> samples);
    static ClipHandle silence(std::string name, float seconds);
    // A note with a short attack and release (seconds) so it does not click.
    static ClipHandle tone(std::string name, float frequencyHz, float seconds, float amplitude = 0.5f,
                           Waveform wave = Waveform::Sine, float attack = 0.005f, float release = 0.05f);
    // A pitch glide from one frequency to another (whooshes, rises, falls).
    static ClipHandle sweep(std::string name, float fromHz, float toHz, float seconds, float amplitude = 0.5f);
    // White noise fading out exponentially: hits, poofs, splats.
    static ClipHandle noiseBurst(std::string name, float seconds, float amplitude = 0.5f, unsigned seed = 1,
                                 float decayPerSecond = 8);
    // A bell: inharmonic partials with their own decays, for pickups and rewards.
    static ClipHandle chime(std::string name, float baseHz, float seconds, float amplitude = 0.5f);
    // Clips one after another (a jingle of notes); stereo when any part is.
    static ClipHandle sequence(std::string name, const std::vector<ClipHandle>& parts);
};

}  // namespace eng

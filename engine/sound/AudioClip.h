#pragma once
// Sound data: 16-bit PCM at the mixer's rate (48 kHz), mono or stereo,
// interleaved. Sounds are made and read as floats in -1..1; they are kept as
// 16-bit values (v * 32768, rounded, clipped), half the memory of floats and
// below anything a player hears (one step is -90 dB). Clips are shared and
// never change once made, so the mixer's audio thread can read them while the
// game runs.
//
// A deferred clip knows its name, channels and length at once and makes its
// samples on the first call to pcm() (once, whichever thread asks first;
// a second caller waits for the first). Its length is what playback times
// against, so a run that never needs the samples (nothing listens) never pays
// for them and still hears every sound end on time.
//
// The synthesisers give the game real sounds without asset files: every
// result is deterministic (noise takes a seed).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

struct AudioClip;
using ClipHandle = std::shared_ptr<const AudioClip>;

enum class Waveform { Sine, Square, Triangle, Saw };

struct AudioClip {
    static constexpr int kSampleRate = 48000;
    using SampleMaker = std::function<std::vector<float>()>;

    std::string name;
    int channels = 1;  // 1 or 2

    int frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / kSampleRate; }  // seconds
    static constexpr float kPcmScale = 32768.0f;  // a float sample times this is its 16-bit value

    // Interleaved, frames() x channels of them; a deferred clip makes them now.
    const std::vector<std::int16_t>& pcm() const;
    // The same samples as floats in -1..1 (a copy: for tools and checks, not playback).
    std::vector<float> samples() const;
    // The samples exist (always, but for a deferred clip nobody has asked for yet).
    bool ready() const { return ready_.load(std::memory_order_acquire); }

    static ClipHandle fromSamples(std::string name, int channels, std::vector<float> samples);
    // `make` runs at most once, on first need; what it returns is cut or padded
    // with silence to `frames` x `channels`, so the length never changes.
    static ClipHandle deferred(std::string name, int channels, int frames, SampleMaker make);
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

private:
    // A ready clip of these interleaved 16-bit samples (whole frames of `channels`, 1 or 2).
    static ClipHandle fromPcm(std::string name, int channels, std::vector<std::int16_t> pcm);

    int frames_ = 0;
    mutable SampleMaker make_;  // emptied once it has run
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    mutable std::vector<std::int16_t> pcm_;
};

}  // namespace eng

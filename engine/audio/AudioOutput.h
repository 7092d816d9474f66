#pragma once
// Plays what the engine's mixer produces through an SDL audio device:
// 48 kHz, stereo, 32-bit float samples, pulled from a callback on SDL's audio
// thread. Opening never fails the game: without a sound card it falls back
// to SDL's "dummy" driver (which still pulls samples, at real-time pace), and
// if even that cannot start it runs silently. It writes nothing to stderr.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct AudioConfig {
    // Headless runs and CI: use the "dummy" driver unless SDL_AUDIODRIVER names one.
    bool headless = false;
    int sampleRate = 48000;    // frames a second
    int bufferFrames = 512;    // frames per callback; about 11 ms at 48 kHz
};

class AudioOutput {
public:
    // Fills `interleaved` with `frames` stereo frames (left, right, left…).
    // Runs on the audio thread: hold lock() on the game's side while changing what it reads.
    using Source = std::function<void(float* interleaved, int frames)>;

    static constexpr int kChannels = 2;

    // Always returns an output; see silent() and driver() for what it got.
    static std::unique_ptr<AudioOutput> open(const AudioConfig& config, Source source);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void setSource(Source source);
    void pause(bool paused);

    // Keeps the audio thread out of the source while held.
    class Lock {
    public:
        explicit Lock(unsigned device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        unsigned device_;
    };
    Lock lock() const { return Lock(device_); }

    bool silent() const { return device_ == 0; }
    const std::string& driver() const { return driver_; }  // "dummy", "pulseaudio"…; empty when silent
    const std::string& problem() const { return problem_; }  // why the first choice failed, if it did
    int sampleRate() const { return sampleRate_; }

private:
    AudioOutput() = default;
    bool start(const AudioConfig& config);
    static void pull(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    bool subsystem_ = false;
    int sampleRate_ = 48000;
    std::string driver_;
    std::string problem_;
    Source source_;
};

}  // namespace eng

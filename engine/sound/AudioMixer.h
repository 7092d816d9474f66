#pragma once
// Sums every playing AudioSource (its clip and its one-shots) into
// interleaved stereo float at 48 kHz: out = clamp(master x sum(sample x
// source volume x one-shot scale x pan gain), -1, 1). Also the library of
// named clips that content refers to.
//
// Two clocks:
//   - game clock (the default, no audio device): after each frame's late
//     update the mixer renders that frame's real time worth of samples into
//     its sink, so sounds end on time in headless runs and tests. With no
//     sink that wants samples (nothing listens) it only moves every sound on
//     by that time: the same plays, stops and ends, the events still
//     reported, no samples summed and no deferred clip ever made;
//   - device clock (setDeviceDriven(true)): the audio backend's callback pulls
//     with mix() and playback advances as the device consumes samples. The
//     library's deferred clips are made on a worker thread meanwhile; a sound
//     whose samples are not made yet plays silent until they are.
//
// Threads: one mutex guards the voices and their parameters. The main thread
// holds it briefly (play, stop, the once-a-frame copy of each source's
// volume/pan/pitch/loop); the device callback holds it for one mix() (a few
// voices over a few hundred frames). Voices own shared, immutable clips and
// never point at components, so the audio thread touches nothing the game can
// destroy. The backend must stop its device before the World goes away.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSink.h"
#include "engine/sound/ClipWarmer.h"

namespace eng {

class AudioSource;

class AudioMixer final : public WorldSystem {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kMaxVoices = 64;  // one-shots past this are dropped (main clips always play)

    // --- Clip library (main thread) ---
    void addClip(ClipHandle clip);  // by its name; replaces a clip of the same name
    ClipHandle clip(std::string_view name) const;  // null when unknown
    std::vector<std::string> clipNames() const;

    // --- Output ---
    void mix(float* interleavedStereo, int frames);  // any thread
    void setDeviceDriven(bool on) { deviceDriven_ = on; }
    bool deviceDriven() const { return deviceDriven_; }
    // The pull callback for an audio backend; switches to the device clock.
    std::function<void(float*, int)> deviceCallback();
    void setMasterVolume(float volume);
    float masterVolume() const;
    template <class T, class... Args>
    T& emplaceSink(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        sink_ = std::move(s);
        return ref;
    }
    void removeSink() { sink_.reset(); }
    AudioSink* sink() const { return sink_.get(); }
    // Samples are summed on the game clock only for a sink that wants them.
    bool rendersSamples() const { return sink_ && sink_->wantsSamples(); }
    // Waits until the worker has made every library clip handed to it (tests).
    void finishWarming() { warmer_.finish(); }
    int voiceCount() const;

    // --- Used by AudioSource (main thread) ---
    int addSource(AudioSource& source);
    void playMain(AudioSource& source, const ClipHandle& clip);
    void playOneShot(AudioSource& source, const ClipHandle& clip, float volumeScale);
    bool stopSource(AudioSource& source);  // true when something was sounding
    bool isMainPlaying(int sourceId) const;
    int oneShotCount(int sourceId) const;

    void afterLateUpdate(World& world) override;
    void onDestroyed(Component& c) override;

private:
    struct Params {
        float volume = 1, pan = 0, pitch = 1;
        bool mute = false, loop = false;
    };
    struct Voice {
        int source = 0;
        ClipHandle clip;
        double position = 0;  // frames into the clip
        float scale = 1;      // one-shot volume scale
        bool main = false;    // the source's own clip (loops with the source)
    };
    static Params paramsOf(const AudioSource& s);
    void report(const AudioEvent& e);
    void render(float* out, int frames);  // mutex held
    void keepTime(int frames);            // mutex held: render's timing without the samples
    void dropFinished();                  // mutex held
    Params paramsFor(int source) const;   // mutex held
    void warmLibrary();
    void warmForDevice(const ClipHandle& clip);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::unordered_map<int, Params> params_;
    float master_ = 1;

    // Main thread only.
    std::unordered_map<int, AudioSource*> sources_;
    std::map<std::string, ClipHandle, std::less<>> clips_;
    std::atomic<bool> deviceDriven_{false};
    double owedFrames_ = 0;
    std::vector<float> scratch_;
    std::unique_ptr<AudioSink> sink_;
    int nextSource_ = 1;
    bool warnedFull_ = false;
    ClipWarmer warmer_;  // last member: its worker stops before the rest goes
};

}  // namespace eng

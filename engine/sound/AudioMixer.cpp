/*
 * Turns play and stop calls from the main thread into voices, which carry a source id, a shared
 * clip and a position. Each source's settings are copied into a table under the mutex, so
 * rendering looks them up by id and never touches a component. Either the device callback or the
 * end of each game frame moves the voices on, by summing samples or by advancing positions alone,
 * and both ways end by dropping finished voices. Events go to the sink from the main thread.
 */
#include "engine/sound/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sound/AudioSource.h"

namespace eng {

namespace {
constexpr int kChunkFrames = 4096;
// Game-clock frames rendered after one very long frame (a stall, a debugger
// stop); anything beyond is skipped rather than rendered in one go.
constexpr double kMaxOwedFrames = 10.0 * AudioMixer::kSampleRate;
}  // namespace

// --- Clip library ---

void AudioMixer::addClip(ClipHandle clip) {
    if (!clip) return;
    if (clip->name.empty()) {
        log::warning("an audio clip without a name cannot join the clip library");
        return;
    }
    // Replacing a clip does not cut off a sound in progress: its voice holds its own handle to the
    // old one.
    clips_[clip->name] = std::move(clip);
    if (deviceDriven_) warmLibrary();
}

void AudioMixer::warmLibrary() {
    std::vector<ClipHandle> library;
    for (auto& [name, clip] : clips_) library.push_back(clip);
    warmer_.warm(library);
}

ClipHandle AudioMixer::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioMixer::clipNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : clips_) out.push_back(name);
    return out;
}

// --- Sources ---

AudioMixer::Params AudioMixer::paramsOf(const AudioSource& s) {
    Params p;
    // Values that are not finite fall back to silence, centre and normal pitch. The lower pitch
    // limit keeps every voice moving forward, so a sound that does not loop always reaches its
    // end.
    p.volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    p.pan = std::isfinite(s.panStereo) ? std::clamp(s.panStereo, -1.0f, 1.0f) : 0.0f;
    p.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.05f, 4.0f) : 1.0f;
    p.mute = s.mute;
    p.loop = s.loop;
    return p;
}

int AudioMixer::addSource(AudioSource& source) {
    // Ids count up and are not reused, so a new source cannot pick up voices or settings of an
    // earlier one.
    const int id = nextSource_++;
    sources_[id] = &source;
    std::lock_guard lock(mutex_);
    params_[id] = paramsOf(source);
    return id;
}

// Callers release the mutex first, so a sink that calls back into the mixer does not deadlock.
void AudioMixer::report(const AudioEvent& e) {
    if (sink_) sink_->event(e);
}

void AudioMixer::warmForDevice(const ClipHandle& clip) {
    // A clip from outside the library has not been handed to the worker yet.
    if (deviceDriven_ && !clip->ready()) warmer_.warm({clip});
}

void AudioMixer::playMain(AudioSource& source, const ClipHandle& clip) {
    const int id = source.id_;
    if (!sources_.count(id) || !clip) return;
    warmForDevice(clip);
    const Params p = paramsOf(source);
    {
        // Dropping the old main voice and adding the new one under one lock keeps at most one main
        // voice per source; its one-shots play on. The settings are copied now because the device
        // may render before the end of the frame.
        std::lock_guard lock(mutex_);
        params_[id] = p;
        std::erase_if(voices_, [id](const Voice& v) { return v.source == id && v.main; });
        voices_.push_back({id, clip, 0, 1, true});
    }
    report({AudioEvent::Kind::Play, clip->name, p.mute ? 0 : p.volume, source.gameObject().name, p.loop});
}

void AudioMixer::playOneShot(AudioSource& source, const ClipHandle& clip, float volumeScale) {
    const int id = source.id_;
    if (!sources_.count(id) || !clip) return;
    warmForDevice(clip);
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    const Params p = paramsOf(source);
    {
        std::lock_guard lock(mutex_);
        // Main voices count towards this limit as well, though they are not refused by it. The
        // warning flag stays set, so the log gets one line rather than one per dropped sound, and
        // a dropped sound reports no event.
        if (static_cast<int>(voices_.size()) >= kMaxVoices) {
            if (!warnedFull_)
                log::warning("audio: " + std::to_string(kMaxVoices) + " sounds already playing; dropping one-shot '" +
                             clip->name + "' (and further ones while full)");
            warnedFull_ = true;
            return;
        }
        params_[id] = p;
        voices_.push_back({id, clip, 0, scale, false});
    }
    report({AudioEvent::Kind::OneShot, clip->name, p.mute ? 0 : p.volume * scale, source.gameObject().name, false});
}

bool AudioMixer::stopSource(AudioSource& source) {
    const int id = source.id_;
    if (!sources_.count(id)) return false;
    std::string clipName;
    bool any = false;
    {
        std::lock_guard lock(mutex_);
        // The name is taken before the voices are erased. It stays empty when only one-shots were
        // sounding.
        for (const Voice& v : voices_)
            if (v.source == id) {
                any = true;
                if (v.main) clipName = v.clip->name;
            }
        std::erase_if(voices_, [id](const Voice& v) { return v.source == id; });
    }
    if (any) report({AudioEvent::Kind::Stop, clipName, 0, source.gameObject().name, false});
    return any;
}

bool AudioMixer::isMainPlaying(int sourceId) const {
    // Finished voices are erased at the end of each render or time step, so being in the list is
    // what counts as playing.
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == sourceId && v.main; });
}

int AudioMixer::oneShotCount(int sourceId) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == sourceId && !v.main; }));
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

// --- Mixing ---

void AudioMixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard lock(mutex_);
    render(out, frames);
}

std::function<void(float*, int)> AudioMixer::deviceCallback() {
    // Stops the game clock from moving the voices as well, which would play everything at double
    // speed. The returned function captures this mixer and must not be called after it is gone.
    deviceDriven_ = true;
    warmLibrary();
    return [this](float* out, int frames) { mix(out, frames); };
}

AudioMixer::Params AudioMixer::paramsFor(int source) const {
    const auto it = params_.find(source);
    return it == params_.end() ? Params{} : it->second;
}

namespace {

// Moves a voice on by `frames` without reading a sample, exactly as the loop
// in render() does: a one-shot stops at its end, a looping main clip wraps
// before each read.
template <class Voice>
void advance(Voice& v, int frames, bool loop, double step) {
    const int length = v.clip->frames();
    if (frames <= 0) return;
    if (!loop) {
        if (v.position < length) v.position += frames * step;
        return;
    }
    // Wrapping the last read instead of the end position matches render(). With length 100,
    // position 90 and 20 frames at pitch 1, the last read is 109, wrapped to 9, and the voice
    // stops at 10. With 10 frames it stops at 100, unwrapped, so a loop switched off at that
    // moment still ends there.
    double last = v.position + (frames - 1) * step;  // where the last frame reads
    if (last >= length) last = std::fmod(last, static_cast<double>(length));
    v.position = last + step;
}

}  // namespace

void AudioMixer::keepTime(int frames) {
    for (Voice& v : voices_) {
        const Params p = paramsFor(v.source);
        // Only a main voice loops, and an empty clip is excluded because fmod by zero gives NaN.
        advance(v, frames, v.main && p.loop && v.clip->frames() > 0, p.pitch);
    }
    dropFinished();
}

void AudioMixer::dropFinished() {
    // Finished voices go; a looping main clip wraps on the next call instead.
    std::erase_if(voices_, [this](const Voice& v) {
        if (v.position < v.clip->frames()) return false;
        // An empty clip goes even when its source loops, as it would otherwise stay in the list
        // without ever sounding.
        if (!v.main || v.clip->frames() == 0) return true;
        const auto it = params_.find(v.source);
        return it == params_.end() || !it->second.loop;
    });
}

void AudioMixer::render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        const AudioClip& clip = *v.clip;
        const int length = clip.frames();
        const int ch = clip.channels;
        const Params p = paramsFor(v.source);
        const bool loop = v.main && p.loop && length > 0;
        const double step = p.pitch;
        // The device does not wait for a clip the worker is still making: it plays silent meanwhile.
        if (deviceDriven_ && !clip.ready()) {
            // Time passes for the silent voice too, so it joins in mid-clip and ends on schedule:
            // made 0.1 s late at pitch 1, it starts at frame 4800.
            advance(v, frames, loop, step);
            continue;
        }
        // The 16-bit samples' scale folds into the gains: one multiply a sample, as with floats.
        const float gain = (p.mute ? 0.0f : p.volume) * v.scale / AudioClip::kPcmScale;
        // Panning only turns down the far side: at 0.25 the left gain is 0.75 and the right stays
        // full, while the centre plays both at full level.
        const float left = gain * (p.pan > 0 ? 1 - p.pan : 1);
        const float right = gain * (p.pan < 0 ? 1 + p.pan : 1);
        // On the game clock this call makes a deferred clip on the spot, with the mutex held.
        const std::int16_t* s = clip.pcm().data();
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!loop) break;
                // Keeps the overshoot so that a loop stays in time: 101.5 in a clip of 100 frames
                // continues at 1.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            const int a = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - a);
            // For mono both indices give s[a]; for stereo they give the left and right sample of
            // frame a.
            float l = s[a * ch], r = s[a * ch + ch - 1];  // 16-bit values, scaled by the gains
            if (frac > 0) {
                // Between two frames (pitch != 1): the next one wraps on a loop, holds at the end.
                const int b = a + 1 < length ? a + 1 : (loop ? 0 : a);
                // Linear blend: position 10.25 gives frame 10 plus a quarter of the step to frame
                // 11.
                l += (s[b * ch] - l) * frac;
                r += (s[b * ch + ch - 1] - r) * frac;
            }
            out[2 * i] += l * left;
            out[2 * i + 1] += r * right;
            v.position += step;
        }
    }
    dropFinished();
    // Clipping comes after the master volume, so turning it down also rescues loud sums: two
    // voices at 0.8 clip to 1 at full volume but give a clean 0.8 at half.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}

void AudioMixer::afterLateUpdate(World& world) {
    {
        std::lock_guard lock(mutex_);
        // Changes made to a source during the frame reach its playing voices here.
        for (auto& [id, source] : sources_) params_[id] = paramsOf(*source);
    }
    if (deviceDriven_) return;
    // Unscaled time keeps sounds at normal speed when game time is slowed. The fraction of a frame
    // left after the cast is carried over: 1/144 s is 333.33 frames, so now and then a step
    // renders 334.
    owedFrames_ = std::min(owedFrames_ + static_cast<double>(world.time().unscaledDeltaTime) * kSampleRate,
                           kMaxOwedFrames);
    int owed = static_cast<int>(owedFrames_);
    owedFrames_ -= owed;
    if (!rendersSamples()) {
        // Nobody listens: the sounds keep the game's time, and nothing is summed.
        std::lock_guard lock(mutex_);
        keepTime(owed);
        return;
    }
    // Long steps are split to bound the buffer: 10000 owed frames go out as 4096, 4096 and 1808.
    // The mutex is taken anew for each piece and is free while the sink writes.
    while (owed > 0) {
        const int n = std::min(owed, kChunkFrames);
        scratch_.resize(2 * static_cast<std::size_t>(n));
        mix(scratch_.data(), n);
        if (sink_) sink_->write(scratch_.data(), n);
        owed -= n;
    }
}

void AudioMixer::onDestroyed(Component& c) {
    auto* source = dynamic_cast<AudioSource*>(&c);
    // Removing the pointer keeps the yearly copy of settings in afterLateUpdate from reading a
    // destroyed source; other components and unregistered sources end here. Its voices and
    // settings then go under one lock, without a Stop event.
    if (!source || !sources_.erase(source->id_)) return;
    const int id = source->id_;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.source == id; });
    params_.erase(id);
}

}  // namespace eng

#pragma once
// A sound emitter on an object: one main clip (play/stop, optional loop) and
// any number of overlapping one-shots that never interrupt each other or the
// main clip. Mixed by the world's AudioMixer; changes to volume, pan, pitch,
// mute and loop reach sounds already playing by the end of the frame.
// Disabling the source or its object silences it; enabling it again replays
// the main clip when playOnAwake is set.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/sound/AudioClip.h"

namespace eng {

class AudioMixer;

class AudioSource final : public ComponentOf<AudioSource> {
public:
    std::string clipName;     // "clip" in content: a clip of the mixer's library
    float volume = 1;         // = 1, 0..1
    float pitch = 1;          // = 1, playback rate 0.05..4 (also shifts the pitch)
    float panStereo = 0;      // = 0, -1 full left .. 1 full right
    bool loop = false;        // = off
    bool playOnAwake = true;  // = on: plays the main clip whenever the source becomes active
    bool mute = false;        // = off; muted sounds keep running silently

    AudioSource() = default;
    AudioSource(const AudioSource& o);

    void setClip(ClipHandle clip);  // also sets clipName
    const ClipHandle& clip() const { return clip_; }

    void play();  // the main clip from its start, also when it is already playing
    void stop();  // the main clip and every one-shot
    bool isPlaying() const;  // the main clip only
    void playOneShot(const ClipHandle& clip, float volumeScale = 1);
    void playOneShot(std::string_view libraryClip, float volumeScale = 1);
    int oneShotsPlaying() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void reflect(Reflector& r) override;

private:
    friend class AudioMixer;
    bool ready(const char* op) const;
    void resolveClip();

    AudioMixer* mixer_ = nullptr;
    int id_ = 0;
    ClipHandle clip_;
};

}  // namespace eng

/*
 * Turns calls on a component into requests to the world's AudioMixer, which does the playing.
 * awake must run first: it fetches the mixer and the id that the queries use, and before that
 * stops do nothing and play calls are refused with a warning. The main clip comes from setClip or
 * from a lookup of clipName, made in awake and retried by play while no clip is held.
 */
#include "engine/sound/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sound/AudioMixer.h"

namespace eng {

// mixer_ and id_ are left at null and 0, so a copy registers under its own id in its own awake.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o), clipName(o.clipName), volume(o.volume), pitch(o.pitch), panStereo(o.panStereo),
      loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute), clip_(o.clip_) {}

void AudioSource::reflect(Reflector& r) {
    r.field("clip", clipName);
    r.field("volume", volume, {0, 1});
    r.field("pitch", pitch, {0.05f, 4});
    r.field("panStereo", panStereo, {-1, 1});
    r.field("loop", loop);
    r.field("playOnAwake", playOnAwake);
    r.field("mute", mute);
}

void AudioSource::awake() {
    mixer_ = &world().requireSystem<AudioMixer>();
    id_ = mixer_->addSource(*this);
    resolveClip();
}

void AudioSource::onEnable() {
    // A source with neither clip nor name is skipped quietly; play would log a warning.
    if (playOnAwake && (clip_ || !clipName.empty())) play();
}

void AudioSource::onDisable() {
    if (mixer_) mixer_->stopSource(*this);
}

void AudioSource::setClip(ClipHandle clip) {
    clip_ = std::move(clip);
    clipName = clip_ ? clip_->name : std::string();
}

// A held clip wins: changing clipName afterwards does not replace it. A failed lookup leaves clip_
// null, so the next play searches again.
void AudioSource::resolveClip() {
    if (clip_ || clipName.empty() || !mixer_) return;
    clip_ = mixer_->clip(clipName);
    if (!clip_)
        log::warning("AudioSource on '" + gameObject().name + "': the clip library has no clip named '" + clipName +
                     "'");
}

bool AudioSource::ready(const char* op) const {
    if (mixer_ && isActiveAndEnabled()) return true;
    log::warning(std::string("AudioSource on '") + gameObject().name + "': " + op +
                 " ignored, the source is disabled or its object inactive");
    return false;
}

void AudioSource::play() {
    if (!ready("play")) return;
    resolveClip();
    if (!clip_) {
        log::warning("AudioSource on '" + gameObject().name + "': play without a clip");
        return;
    }
    mixer_->playMain(*this, clip_);
}

// Skips the ready check, so it also works on a disabled source.
void AudioSource::stop() {
    if (mixer_) mixer_->stopSource(*this);
}

bool AudioSource::isPlaying() const { return mixer_ && mixer_->isMainPlaying(id_); }

int AudioSource::oneShotsPlaying() const { return mixer_ ? mixer_->oneShotCount(id_) : 0; }

void AudioSource::playOneShot(const ClipHandle& clip, float volumeScale) {
    if (!ready("playOneShot")) return;
    if (!clip) {
        log::warning("AudioSource on '" + gameObject().name + "': playOneShot without a clip");
        return;
    }
    mixer_->playOneShot(*this, clip, volumeScale);
}

void AudioSource::playOneShot(std::string_view libraryClip, float volumeScale) {
    if (!ready("playOneShot")) return;
    // Looked up on each call and kept local, leaving the main clip untouched.
    ClipHandle clip = mixer_->clip(libraryClip);
    if (!clip) {
        log::warning("AudioSource on '" + gameObject().name + "': the clip library has no clip named '" +
                     std::string(libraryClip) + "'");
        return;
    }
    mixer_->playOneShot(*this, clip, volumeScale);
}

}  // namespace eng

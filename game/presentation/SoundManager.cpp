/*
 * Turns a SoundType into audio by walking soundData in order and giving a randomly picked clip to
 * one of two sources. One-shots pass a gate per entry: PlayOnShot shuts canSound and starts a
 * Delay routine that opens it again. Music ignores the gates and keeps to a single source, whose
 * clip is replaced only when needed.
 */
#include "game/presentation/SoundManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sound/AudioMixer.h"
#include "game/presentation/ManagerCues.h"
#include "game/data/GameData.h"

namespace game {

namespace {
// Labels an entry for error messages. The index is included because several entries may share a
// type, so the type's name alone would not tell which one is at fault.
std::string entryName(std::size_t index, SoundType type) {
    return "soundData[" + std::to_string(index) + "] (" + enumNames(type).nameOf(static_cast<int>(type)) + ")";
}
}  // namespace

void SoundManager::reflect(eng::Reflector& r) {
    r.field("soundData", soundData);
    r.field("OneShotSound", OneShotSound);
    r.field("BgSound", BgSound);
}

void SoundManager::awake() {
    // A later manager returns before it touches Instance, so the first one stays in charge.
    if (Instance && Instance.get() != this) {
        eng::destroy(gameObject());
        return;
    }
    Instance = this;
    ManagerCues::installOnce();
    world().dontDestroyOnLoad(transform().root()->gameObject());
}

void SoundManager::onEnable() {
    // Deactivating the manager ends its re-arm sequences; a gate they would have
    // opened must not stay shut for the rest of the process.
    for (SoundClass& entry : soundData) entry.canSound = true;
}

void SoundManager::PlayOnShot(SoundType type, float vol) {
    for (std::size_t i = 0; i < soundData.size(); ++i) {
        SoundClass& entry = soundData[i];
        // A gated entry is passed over, not waited for: with two entries of one type, a second
        // call within 0.1 s plays from the second entry.
        if (entry.Type != type || !entry.canSound) continue;
        if (entry.clip.empty()) {
            eng::log::error("SoundManager on '" + gameObject().name + "': " + entryName(i, type) +
                            " has no clips; nothing played");
            return;
        }
        const int pick = world().random().range(0, static_cast<int>(entry.clip.size()));
        if (OneShotSound)
            OneShotSound->playOneShot(entry.clip[static_cast<std::size_t>(pick)],
                                      static_cast<float>(GameData::SoundVolume()) * vol);
        entry.canSound = false;
        // The entry is found again by index: the gate belongs to the entry, and the
        // re-arm runs on this manager, so it survives scene loads with it.
        const eng::RoutineHandle rearm = startRoutine(Delay(
            [this, i] {
                // The table may have shrunk during the wait, hence the bounds check.
                if (i < soundData.size()) soundData[i].canSound = true;
            },
            kGateSeconds));
        if (!rearm.running()) entry.canSound = true;  // refused (inactive manager): never leave it shut
        return;
    }
}

void SoundManager::PlayBG(SoundType type, float vol) {
    for (std::size_t i = 0; i < soundData.size(); ++i) {
        const SoundClass& entry = soundData[i];
        if (entry.Type != type) continue;
        if (entry.clip.empty()) {
            eng::log::error("SoundManager on '" + gameObject().name + "': " + entryName(i, type) +
                            " has no clips; the music stays as it was");
            return;
        }
        if (!BgSound) return;
        const int pick = world().random().range(0, static_cast<int>(entry.clip.size()));
        const std::string& name = entry.clip[static_cast<std::size_t>(pick)];
        // Asking again for the clip already assigned skips the library lookup and just restarts
        // it.
        if (BgSound->clipName != name || !BgSound->clip()) {
            eng::ClipHandle clip = world().requireSystem<eng::AudioMixer>().clip(name);
            // Returning here, before the source is touched, leaves the current music playing.
            if (!clip) {
                eng::log::error("SoundManager on '" + gameObject().name + "': " + entryName(i, type) +
                                " names clip '" + name + "', which the clip library does not have");
                return;
            }
            BgSound->setClip(std::move(clip));
        }
        BgSound->volume = static_cast<float>(GameData::SoundVolume()) * vol;
        BgSound->play();
        BgSound->loop = true;
        return;
    }
}

void SoundManager::StopBG() {
    if (BgSound && BgSound->isPlaying()) BgSound->stop();
}

// The callback is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle once the wait begins.
eng::Routine SoundManager::Delay(std::function<void()> callback, float t) {
    co_await eng::seconds(t);
    if (callback) callback();
}

}  // namespace game

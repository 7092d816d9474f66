#include "engine/audio/AudioOutput.h"

#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <SDL.h>

namespace eng {

namespace {

// ALSA prints its own errors to stderr when no sound card is present. SDL
// loads the same shared library, so a quiet handler set here holds there too.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // kept open for the process
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsa);
}

bool userChoseDriver() {
    const char* v = std::getenv("SDL_AUDIODRIVER");
    return v && *v;
}

}  // namespace

AudioOutput::Lock::Lock(unsigned device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
}

AudioOutput::Lock::~Lock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::pull(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (out->source_) out->source_(samples, frames);
}

bool AudioOutput::start(const AudioConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("audio driver did not start: ") + SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = config.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = static_cast<Uint16>(config.bufferFrames);
    want.callback = &AudioOutput::pull;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device wants, so the
    // source always sees float stereo at the asked rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        problem_ = std::string("audio device did not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    sampleRate_ = config.sampleRate;
    return true;
}

std::unique_ptr<AudioOutput> AudioOutput::open(const AudioConfig& config, Source source) {
    std::unique_ptr<AudioOutput> out(new AudioOutput());
    out->source_ = std::move(source);
    out->sampleRate_ = config.sampleRate;
    silenceAlsa();

    // A hint at normal priority: a driver named in SDL_AUDIODRIVER still wins.
    if (config.headless && !userChoseDriver()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    bool ok = out->start(config);
    if (!ok) {
        const std::string first = out->problem_;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = out->start(config);
        if (!ok) out->problem_ = first + "; then with the dummy driver: " + out->problem_;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (config.headless && !userChoseDriver()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (ok) SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::setSource(Source source) {
    Lock hold(device_);
    source_ = std::move(source);
}

void AudioOutput::pause(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace eng

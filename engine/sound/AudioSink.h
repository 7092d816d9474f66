#pragma once
// Where the mixer reports what it plays. Events arrive on the main thread as
// sources play, stop and fire one-shots; samples arrive when the mixer runs on
// the game clock (no audio device), one frame's worth per game frame, for a
// sink that wants them.
#include <string>

namespace eng {

struct AudioEvent {
    enum class Kind { Play, Stop, OneShot };
    Kind kind = Kind::Play;
    std::string clip;    // clip name ("" when the source had none)
    float volume = 0;    // source volume x one-shot scale (0 when muted)
    std::string object;  // name of the source's object
    bool loop = false;
    friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void event(const AudioEvent&) {}
    virtual void write(const float* /*interleavedStereo*/, int /*frames*/) {}
    // false: the sink hears only the events, and the mixer sums no samples for it.
    virtual bool wantsSamples() const { return true; }
};

}  // namespace eng

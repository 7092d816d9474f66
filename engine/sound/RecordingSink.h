#pragma once
// Keeps everything the mixer reports, for tests and --report runs: the event
// log and, on the game clock, every mixed sample (interleaved stereo).
#include <vector>

#include "engine/sound/AudioSink.h"

namespace eng {

class RecordingSink final : public AudioSink {
public:
    void event(const AudioEvent& e) override { events.push_back(e); }
    void write(const float* interleavedStereo, int frames) override;
    void clear();
    int frames() const { return static_cast<int>(samples.size() / 2); }
    float peak() const;  // largest absolute sample recorded

    std::vector<AudioEvent> events;
    std::vector<float> samples;
};

}  // namespace eng

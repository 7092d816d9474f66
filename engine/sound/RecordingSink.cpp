/*
 * Appends each mixed block to one growing buffer; the peak of an empty recording is 0.
 */
#include "engine/sound/RecordingSink.h"

#include <cmath>

namespace eng {

void RecordingSink::write(const float* interleavedStereo, int frames) {
    // Two floats per frame: 480 frames append 960.
    if (frames > 0) samples.insert(samples.end(), interleavedStereo, interleavedStereo + 2 * frames);
}

void RecordingSink::clear() {
    events.clear();
    samples.clear();
}

float RecordingSink::peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace eng

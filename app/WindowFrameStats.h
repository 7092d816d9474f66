#pragma once
// The figures --bench-frames prints: median and 95th percentile of a list of
// frame times (nearest rank: the smallest time that at least 95% of the
// frames did not exceed).
#include <cstddef>
#include <vector>

namespace app {

struct FrameTimeSummary {
    std::size_t frames = 0;
    double median = 0;  // same unit as the samples
    double p95 = 0;
    double worst = 0;
};

FrameTimeSummary summarise(std::vector<double> samples);

}  // namespace app

/*
 * Checks that summarise gives the median, 95th percentile and worst of a set of frame times in
 * whatever order they come.
 */
#include "app/WindowFrameStats.h"

#include <gtest/gtest.h>

TEST(FrameTimeSummary, MedianAndNearestRankPercentile) {
    struct Row {
        std::vector<double> samples;
        double median, p95, worst;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
    // The percentile is a real sample: with 20 of them, rank 0.95 * 20 = 19 is still 1.
    const Row rows[] = {
        {{}, 0, 0, 0},
        {{4}, 4, 4, 4},
        {{1, 3}, 2, 3, 3},
        {{5, 1, 3}, 3, 5, 5},
        {hundred, 50.5, 95, 100},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 40}, 1, 1, 40},  // one hitch in 20 is the top 5%
    };
    for (const Row& r : rows) {
        const app::FrameTimeSummary s = app::summarise(r.samples);
        EXPECT_EQ(s.frames, r.samples.size());
        EXPECT_DOUBLE_EQ(s.median, r.median);
        EXPECT_DOUBLE_EQ(s.p95, r.p95);
        EXPECT_DOUBLE_EQ(s.worst, r.worst);
    }
}

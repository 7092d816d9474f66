// Reading the resident memory the long bot sessions watch.
#include <gtest/gtest.h>

#include "app/ProcessMemory.h"

TEST(ProcessMemory, ReadsResidentAndPeakFromTheStatusText) {
    const std::string status = "Name:\tsugarline\nVmPeak:\t  900000 kB\nVmHWM:\t  181234 kB\nVmRSS:\t  175000 kB\n";
    const auto memory = app::parseProcessStatus(status);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->residentKB, 175000);
    EXPECT_EQ(memory->peakKB, 181234);
    // A missing or unreadable line gives nothing rather than a made-up figure.
    for (const char* bad : {"VmRSS:\t 1 kB\n", "VmHWM:\t 2 kB\nVmRSS:\t lots kB\n", "VmHWM:\t 2 kB\nVmRSSX:\t 1 kB\n",
                            "VmHWM:\t 2 MB\nVmRSS:\t 1 kB\n"})
        EXPECT_FALSE(app::parseProcessStatus(bad)) << bad;
    const auto self = app::readProcessMemory();
    ASSERT_TRUE(self);
    EXPECT_GT(self->residentKB, 0);
    EXPECT_GE(self->peakKB, self->residentKB);
}

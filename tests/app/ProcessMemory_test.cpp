// Reading the resident memory the long bot sessions watch.
#include <gtest/gtest.h>

#include "app/ProcessMemory.h"

#include <memory>
#include <vector>

// The peak has to come from VmHWM, 181234, and not from the larger VmPeak, 900000. The bad texts
// lack a line, hold a word for the number, use a longer key or give another unit.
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

TEST(ProcessMemory, HeapInUseFollowsWhatTheGameHolds) {
    const long before = app::heapInUseKB();
    // 8u << 20 is 8388608 bytes, or 8192 KB.
    auto held = std::make_unique<std::vector<char>>(8u << 20, '\1');
    const long holding = app::heapInUseKB();
    // Leaves 64 KB for other heap changes: the rise must be at least 8128 KB, and the drop after
    // the reset more than 8128 KB.
    EXPECT_GE(holding - before, 8 * 1024 - 64) << "an 8 MiB block held";
    held.reset();
    EXPECT_LT(app::heapInUseKB(), holding - 8 * 1024 + 64) << "the block given back";
    const auto self = app::readProcessMemory();
    ASSERT_TRUE(self && self->heapInUseKB);
    EXPECT_GT(*self->heapInUseKB, 0);
}

#pragma once
// The process's memory as the kernel counts it (/proc/self/status), for the long bot
// sessions that check the game does not grow level after level.
#include <optional>
#include <string_view>

namespace app {

struct ProcessMemory {
    long residentKB = 0;  // VmRSS: resident now, KiB
    long peakKB = 0;      // VmHWM: the most resident so far, KiB
};

// Reads the VmRSS and VmHWM lines of a status text; none when either is missing.
std::optional<ProcessMemory> parseProcessStatus(std::string_view status);
// This process's memory now; none where /proc is not there.
std::optional<ProcessMemory> readProcessMemory();

}  // namespace app

#pragma once
// The process's memory as the kernel counts it (/proc/self/status), for the long bot
// sessions that check the game does not grow level after level.
#include <optional>
#include <string_view>

namespace app {

struct ProcessMemory {
    long residentKB = 0;  // VmRSS: resident now, KiB
    long peakKB = 0;      // VmHWM: the most resident so far, KiB
    // Bytes the game holds on the heap now, KiB, as the allocator counts them. Resident
    // memory also holds what the allocator keeps back (freed blocks in the sanitizers'
    // quarantine and caches, glibc's free lists), so a long session judges growth on this.
    std::optional<long> heapInUseKB;
};

// Reads the VmRSS and VmHWM lines of a status text; none when either is missing.
std::optional<ProcessMemory> parseProcessStatus(std::string_view status);
// The heap in use now, KiB: the sanitizer allocator's count under AddressSanitizer,
// glibc's count of allocated blocks otherwise.
long heapInUseKB();
// This process's memory now (the heap figure included); none where /proc is not there.
std::optional<ProcessMemory> readProcessMemory();

}  // namespace app

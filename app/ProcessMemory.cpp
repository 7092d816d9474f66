/*
 * Takes a snapshot of the process's memory from two sources: the kernel's status text and the
 * allocator's own counters. readProcessMemory loads the whole text, parseProcessStatus pulls the
 * two kernel figures out of it through fieldKB, and the heap figure is added only once both were
 * found. One kernel figure without the other gives no result.
 */
#include "app/ProcessMemory.h"

#include <malloc.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define SUGARLINE_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUGARLINE_ASAN_HEAP 1
#endif
#endif
#ifdef SUGARLINE_ASAN_HEAP
#include <sanitizer/allocator_interface.h>
#endif

namespace app {

namespace {

// The KiB figure of the line "<name>:   1234 kB"; none when absent or unreadable.
std::optional<long> fieldKB(std::string_view status, std::string_view name) {
    for (std::size_t start = 0; start < status.size();) {
        std::size_t end = status.find('\n', start);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(start, end - start);
        // Stepping past the newline before the tests lets continue go on to the next line; after a
        // last line without a newline, start is size + 1 and the loop ends.
        start = end + 1;
        // The size test comes first so that line[name.size()] is in range; the colon keeps a
        // longer key with the same beginning from matching.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        long value = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // Exactly " kB" must follow the number, so a bare "1234" or "1234 MB" gives none.
        if (error != std::errc() || std::string_view(rest, line.data() + line.size()) != " kB") return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ProcessMemory> parseProcessStatus(std::string_view status) {
    const std::optional<long> resident = fieldKB(status, "VmRSS");
    const std::optional<long> peak = fieldKB(status, "VmHWM");
    if (!resident || !peak) return std::nullopt;
    return ProcessMemory{*resident, *peak, std::nullopt};
}

long heapInUseKB() {
#ifdef SUGARLINE_ASAN_HEAP
    // The sanitizer replaces malloc, so glibc's own counters would read zero.
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    // Small blocks from the arenas plus the large ones mapped on their own.
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

std::optional<ProcessMemory> readProcessMemory() {
    std::ifstream in("/proc/self/status");
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<ProcessMemory> memory = parseProcessStatus(text);
    if (memory) memory->heapInUseKB = heapInUseKB();
    return memory;
}

}  // namespace app

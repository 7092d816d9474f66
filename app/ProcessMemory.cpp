#include "app/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace app {

namespace {

// The KiB figure of the line "<name>:   1234 kB"; none when absent or unreadable.
std::optional<long> fieldKB(std::string_view status, std::string_view name) {
    for (std::size_t start = 0; start < status.size();) {
        std::size_t end = status.find('\n', start);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(start, end - start);
        start = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        long value = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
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
    return ProcessMemory{*resident, *peak};
}

std::optional<ProcessMemory> readProcessMemory() {
    std::ifstream in("/proc/self/status");
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseProcessStatus(text);
}

}  // namespace app

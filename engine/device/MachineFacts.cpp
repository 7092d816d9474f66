// Device::readMachine: facts of the computer the game runs on, from the
// kernel's files. Each fact falls back to its default when its file is
// missing or unreadable; nothing here fails.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/device/Device.h"

namespace eng {

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// The number after "key ... :" on the first line that starts with key.
std::optional<double> field(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        try {
            return std::stod(line.substr(colon + 1));
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<long> number(const std::string& text) {
    try {
        const std::string t = trimmed(text);
        if (t.empty()) return std::nullopt;
        return std::stol(t);
    } catch (...) {
        return std::nullopt;
    }
}

BatteryStatus statusFrom(const std::string& s) {
    if (s == "Charging") return BatteryStatus::Charging;
    if (s == "Discharging") return BatteryStatus::Discharging;
    if (s == "Not charging") return BatteryStatus::NotCharging;
    if (s == "Full") return BatteryStatus::Full;
    return BatteryStatus::Unknown;
}

// Memory size, processor count and rated clock: the slow part of a reading
// (the processor list is long) and the same for the whole run.
struct KernelFacts {
    int systemMemoryMB = 0;
    int processorCount = 0;
    int processorFrequencyMHz = 0;
};

KernelFacts readKernelFacts(const std::filesystem::path& base, bool realMachine) {
    KernelFacts k;
    const std::string meminfo = readFile(base / "proc/meminfo");
    if (auto kb = field(meminfo, "MemTotal"); kb && *kb > 0) k.systemMemoryMB = static_cast<int>(*kb / 1024);

    const std::string cpuinfo = readFile(base / "proc/cpuinfo");
    int processors = 0;
    double fastest = 0;
    std::istringstream lines(cpuinfo);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("processor", 0) == 0) ++processors;
        if (line.rfind("cpu MHz", 0) == 0)
            if (auto mhz = field(line, "cpu MHz")) fastest = std::max(fastest, *mhz);
    }
    if (processors == 0 && realMachine) processors = static_cast<int>(std::thread::hardware_concurrency());
    k.processorCount = processors;
    // The rated maximum beats the momentary clock that cpuinfo shows.
    if (auto khz = number(readFile(base / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")); khz && *khz > 0)
        k.processorFrequencyMHz = static_cast<int>(*khz / 1000);
    else if (fastest > 0)
        k.processorFrequencyMHz = static_cast<int>(fastest);
    return k;
}

const KernelFacts& machineKernelFacts() {
    static const KernelFacts facts = readKernelFacts("/", true);
    return facts;
}

}  // namespace

DeviceFacts Device::readMachine(const std::string& root) {
    namespace fs = std::filesystem;
    const bool realMachine = root == "/";
    const fs::path base(root.empty() ? "/" : root);
    DeviceFacts f;

    // The real machine's kernel facts are read once per process; a test's
    // stand-in folder is read afresh every time, as its files may change.
    const KernelFacts kernel = realMachine ? machineKernelFacts() : readKernelFacts(base, false);
    if (kernel.systemMemoryMB > 0) f.systemMemoryMB = kernel.systemMemoryMB;
    if (kernel.processorCount > 0) f.processorCount = kernel.processorCount;
    if (kernel.processorFrequencyMHz > 0) f.processorFrequencyMHz = kernel.processorFrequencyMHz;

    std::error_code ec;
    const fs::path supplies = base / "sys/class/power_supply";
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(supplies, ec)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());  // BAT0 before BAT1 whatever the directory order
    for (const fs::path& p : entries) {
        if (trimmed(readFile(p / "type")) != "Battery") continue;
        const auto capacity = number(readFile(p / "capacity"));
        if (!capacity) continue;
        f.batteryLevel = static_cast<float>(std::clamp(*capacity, 0L, 100L)) / 100.0f;
        f.batteryStatus = statusFrom(trimmed(readFile(p / "status")));
        break;
    }
    return f;
}

}  // namespace eng

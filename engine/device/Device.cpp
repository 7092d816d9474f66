/*
 * Answers device queries from a stored set of facts, logs vibration requests, filters links before
 * handing them to a launcher, and passes low-memory notices to listeners. The frame hook supplies
 * the clock and the world that the rest relies on: vibration start and end times are measured
 * against the last frame begun, and quitting goes to that frame's world. Until a first frame
 * begins, the clock reads 0 and quitting falls back to the current world.
 */
#include "engine/device/Device.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

Device::Device() : Device(readMachine()) {}

Device::Device(DeviceFacts facts) : facts_(std::move(facts)), launcher_(&Device::launchDetached) {}

// --- Facts ---

namespace {

// The named test devices: a budget phone, a mid-range one and a flagship.
struct Profile {
    const char* name;
    int memoryMB, processorMHz, processors;
    float battery;
    BatteryStatus status;
    int width, height, refreshRate;
};
constexpr Profile kProfiles[] = {
    {"low", 1536, 1400, 4, 0.3f, BatteryStatus::Discharging, 720, 1280, 60},
    {"mid", 3072, 2000, 8, 0.6f, BatteryStatus::Discharging, 1080, 1920, 60},
    {"high", 8192, 2800, 8, 0.9f, BatteryStatus::Charging, 1080, 2400, 120},
};

}  // namespace

std::optional<DeviceFacts> Device::profile(std::string_view name) {
    for (const Profile& p : kProfiles) {
        // The match is exact and case-sensitive, so "Low" or "machine" ends in nullopt.
        if (name != p.name) continue;
        DeviceFacts f;
        f.profile = std::string(name);
        f.systemMemoryMB = p.memoryMB;
        f.processorFrequencyMHz = p.processorMHz;
        f.processorCount = p.processors;
        f.batteryLevel = p.battery;
        f.batteryStatus = p.status;
        f.screenWidth = p.width;
        f.screenHeight = p.height;
        f.refreshRate = p.refreshRate;
        return f;
    }
    return std::nullopt;
}

std::vector<std::string> Device::profileNames() {
    std::vector<std::string> names;
    for (const Profile& p : kProfiles) names.emplace_back(p.name);
    return names;
}

void Device::setScreen(int width, int height, int refreshRate) {
    // Each value is judged alone: (0, 1920, -1) changes only the height.
    if (width > 0) facts_.screenWidth = width;
    if (height > 0) facts_.screenHeight = height;
    if (refreshRate > 0) facts_.refreshRate = refreshRate;
}

// --- Vibration ---

void Device::record(VibrationRecord r) {
    // Erasing from the front keeps the records in order, oldest first.
    if (vibrations_.size() >= kMaxRecords) vibrations_.erase(vibrations_.begin());
    vibrations_.push_back(r);
}

void Device::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    record({VibrationRecord::Kind::Vibrate, milliseconds, now_});
    // The later end wins, so a short request can't cut a longer one: 500 ms asked at 10.0 ends at
    // 10.5, and 100 ms asked at 10.2 leaves that end alone.
    vibratingUntil_ = std::max(vibratingUntil_, now_ + milliseconds / 1000.0);
    if (rumble_) rumble_(milliseconds);
}

void Device::cancelVibration() {
    record({VibrationRecord::Kind::Cancel, 0, now_});
    vibratingUntil_ = 0;
    if (rumble_) rumble_(0);
}

bool Device::isVibrating() const { return now_ < vibratingUntil_; }

// --- Links ---

bool Device::isOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;  // the scheme alone opens nothing
        // Only the link is lowercased, so the prefixes must be given in lower case.
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://") && !startsWith("mailto:")) return false;
    if (url.size() > 8192) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes above 0x7f could be negative and be refused as control
        // characters; as it is, UTF-8 text passes.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Device::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        std::string shown;
        for (char c : url.substr(0, 200)) {
            const auto u = static_cast<unsigned char>(c);
            // Escaping keeps the log entry on one line: a newline (0x0a) is shown as \x0a.
            if (u < 0x20 || u == 0x7f) {
                static const char* hex = "0123456789abcdef";
                shown += "\\x";
                shown += hex[u >> 4];
                shown += hex[u & 15];
            } else {
                shown += c;
            }
        }
        log::error("refusing to open the link '" + shown +
                   "': only http://, https:// and mailto: links without spaces are opened");
        return false;
    }
    // An empty launcher counts as a failed start; calling it would throw.
    if (!launcher_ || !launcher_("xdg-open", {url})) {
        log::error("could not start xdg-open for the link '" + url + "'");
        return false;
    }
    return true;
}

// --- Application ---

void Device::quit() {
    if (world_) world_->requestQuit();
    else if (World::hasCurrent()) World::current().requestQuit();
}

int Device::addLowMemoryListener(std::function<void()> listener) {
    // Ids count up and are not handed out again on removal, so a stale id removes nobody else's
    // listener.
    const int id = nextListener_++;
    lowMemoryListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Device::removeLowMemoryListener(int id) {
    std::erase_if(lowMemoryListeners_, [id](const auto& l) { return l.first == id; });
}

void Device::notifyLowMemory() {
    // A listener may remove itself (or another): call from a copy.
    const auto listeners = lowMemoryListeners_;
    // The live list is checked before each call, so a listener removed earlier in this pass is
    // skipped, and one added during it waits for the next notice.
    for (const auto& listener : listeners)
        if (std::any_of(lowMemoryListeners_.begin(), lowMemoryListeners_.end(),
                        [&](const auto& l) { return l.first == listener.first; }))
            listener.second();
}

void Device::beginFrame(World& world) {
    world_ = &world;
    now_ = world.time().unscaledTime;
}

}  // namespace eng

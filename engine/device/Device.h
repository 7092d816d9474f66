#pragma once
// What the game may ask of the device: facts (memory, processor, battery,
// screen), vibration, opening a link, quitting, and low-memory notices.
// Facts come from this machine (/proc, /sys) or from a named profile chosen on
// the command line, so a run can pretend to be a small phone.
//
// Reach it as `world.requireSystem<Device>()`; a default-made Device reads the
// machine, so tests add one with a profile first.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace eng {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

struct DeviceFacts {
    std::string profile = "machine";  // "low", "mid", "high", or "machine"
    int systemMemoryMB = 0;
    int processorFrequencyMHz = 0;   // 0 = unknown
    int processorCount = 1;
    float batteryLevel = -1;         // 0..1; -1 = unknown (no battery)
    BatteryStatus batteryStatus = BatteryStatus::Unknown;
    int screenWidth = 720, screenHeight = 1280;  // pixels; the frontend sets the real window
    int refreshRate = 60;            // Hz

    float memoryGB() const { return static_cast<float>(systemMemoryMB) / 1024.0f; }
};

struct VibrationRecord {
    enum class Kind { Vibrate, Cancel };
    Kind kind = Kind::Vibrate;
    int milliseconds = 0;  // 0 for a cancel
    double time = 0;       // unscaled seconds since start when asked
    friend bool operator==(const VibrationRecord&, const VibrationRecord&) = default;
};

class Device final : public WorldSystem {
public:
    // Starts `program` with exactly these arguments, no shell; true when it started.
    using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;
    using Rumble = std::function<void(int milliseconds)>;  // 0 = stop

    Device();  // facts of this machine
    explicit Device(DeviceFacts facts);

    // --- Facts ---
    // Reads memory, processors and battery under `root` ("/" normally; tests
    // point it at a fake tree). Missing files leave the defaults above.
    static DeviceFacts readMachine(const std::string& root = "/");
    static std::optional<DeviceFacts> profile(std::string_view name);  // "low", "mid", "high"
    static std::vector<std::string> profileNames();
    const DeviceFacts& facts() const { return facts_; }
    void setFacts(DeviceFacts facts) { facts_ = std::move(facts); }
    void setScreen(int width, int height, int refreshRate);

    // --- Vibration ---
    void vibrate(int milliseconds);  // <= 0 is ignored
    void cancelVibration();
    bool isVibrating() const;
    const std::vector<VibrationRecord>& vibrations() const { return vibrations_; }
    void clearVibrations() { vibrations_.clear(); }
    void setRumble(Rumble rumble) { rumble_ = std::move(rumble); }

    // --- Links ---
    // Opens http://, https:// and mailto: links with xdg-open, the link as its
    // one argument; anything else (or a link with spaces or control
    // characters) is refused and logged.
    bool openUrl(const std::string& url);
    static bool isOpenableUrl(std::string_view url);
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The real launcher: fork + execvp, detached (the game never waits on it);
    // false when the program could not be started.
    static bool launchDetached(const std::string& program, const std::vector<std::string>& args);

    // --- Application ---
    void quit();  // asks the World to stop after this frame
    int addLowMemoryListener(std::function<void()> listener);
    void removeLowMemoryListener(int id);
    void notifyLowMemory();  // the frontend calls it when the system runs short

    void beginFrame(World& world) override;

private:
    static constexpr std::size_t kMaxRecords = 4096;  // oldest records go first
    void record(VibrationRecord r);

    DeviceFacts facts_;
    std::vector<VibrationRecord> vibrations_;
    double now_ = 0;           // unscaled seconds, from the last frame begun
    double vibratingUntil_ = 0;
    Rumble rumble_;
    Launcher launcher_;
    World* world_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> lowMemoryListeners_;
    int nextListener_ = 1;
};

}  // namespace eng

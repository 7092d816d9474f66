#pragma once
// Recording stand-ins for the platform services, for any test of the game:
//
//   game::testing::ServiceFakes fakes;          // installs all three, restores on exit
//   fakes.ads.rewardedReady = false;
//   ... run the code ...
//   EXPECT_EQ(fakes.analytics.lines(), (std::vector<std::string>{"GameData LVL_1 Start", "start LVL_1"}));
//   fakes.ads.grantRewards();                   // the player watched the video to the end
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/DeviceBridge.h"
#include "game/services/Services.h"

namespace game::testing {

class RecordingAds final : public AdService {
public:
    bool rewardedReady = true;
    bool interstitialReady = true;
    float ram = 4.0f;  // GB
    std::string privacyPolicy = "https://sugarline.example/privacy-policy";

    // "ShowRewarded <placement>", "ShowInterstitial <placement>", "ShowBanner", "HideBanner", "VisitWebsite"
    std::vector<std::string> calls;
    // Rewards of videos requested while ready, waiting for the test to decide.
    std::vector<std::function<void()>> pendingRewards;

    void ShowRewarded(std::function<void()> onRewarded, const std::string& placement) override {
        calls.push_back("ShowRewarded " + placement);
        if (rewardedReady && onRewarded) pendingRewards.push_back(std::move(onRewarded));
    }
    void ShowInterstitial(const std::string& placement) override { calls.push_back("ShowInterstitial " + placement); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    bool HasRewarded() const override { return rewardedReady; }
    bool HasInterstitial() const override { return interstitialReady; }
    float Ram() const override { return ram; }
    void VisitWebsite() override { calls.push_back("VisitWebsite"); }
    std::string PrivacyPolicy() const override { return privacyPolicy; }

    // Runs every pending reward once, as a video watched to its end does.
    void grantRewards() {
        auto rewards = std::move(pendingRewards);
        pendingRewards.clear();
        for (auto& reward : rewards) reward();
    }
    // The player closed the videos early: the rewards never run.
    void dropRewards() { pendingRewards.clear(); }
};

class RecordingAnalytics final : public AnalyticsService {
public:
    struct Event {
        bool progression = false;
        AnalyticsType type = AnalyticsType::Extras;
        std::vector<std::string> parts;
        ProgressionStatus status = ProgressionStatus::Start;
        std::string level;
    };
    std::vector<Event> events;

    void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& parts) override {
        events.push_back({false, type, parts, ProgressionStatus::Start, ""});
    }
    void ReportProgressionEvent(ProgressionStatus status, const std::string& progression) override {
        events.push_back({true, AnalyticsType::Extras, {}, status, progression});
    }

    // One line per event: "GameData LVL_1 Fail Hurdle" or "fail LVL_1".
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const Event& e : events) {
            std::string line = e.progression ? progressionStatusName(e.status) : enumNames(e.type).nameOf(int(e.type));
            if (e.progression) line += " " + e.level;
            for (const std::string& part : e.parts) line += " " + part;
            out.push_back(line);
        }
        return out;
    }
};

class FakeRemoteConfig final : public RemoteConfigService {
public:
    bool ready = true;
    std::map<std::string, std::string> values;
    std::optional<std::string> GetValue(const std::string& key,
                                        const std::optional<std::string>& fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : std::optional<std::string>(it->second);
    }
    bool IsReady() const override { return ready; }
};

// All three fakes installed for the life of the object, plus a fixed device memory.
struct ServiceFakes {
    RecordingAds ads;
    RecordingAnalytics analytics;
    FakeRemoteConfig remoteConfig;
    ScopedService<AdService> adsScope{ads};
    ScopedService<AnalyticsService> analyticsScope{analytics};
    ScopedService<RemoteConfigService> remoteScope{remoteConfig};
};

// Device memory and the link opener pinned for a test; the machine's come back after.
class FakeDevice {
public:
    int memoryMb;
    std::vector<std::string> opened;  // links handed to the opener

    explicit FakeDevice(int memoryMegabytes = 4096)
        : memoryMb(memoryMegabytes),
          previousMemory_(DeviceBridge::setMemorySource([this] { return memoryMb; })),
          previousOpener_(DeviceBridge::setLinkOpener([this](const std::string& url) {
              opened.push_back(url);
              return true;
          })) {}
    ~FakeDevice() {
        DeviceBridge::setMemorySource(std::move(previousMemory_));
        DeviceBridge::setLinkOpener(std::move(previousOpener_));
    }
    FakeDevice(const FakeDevice&) = delete;

private:
    DeviceBridge::MemorySource previousMemory_;
    DeviceBridge::LinkOpener previousOpener_;
};

// Records the engine log's lines while alive.
class LogCapture {
public:
    LogCapture()
        : previous_(eng::log::setSink([this](eng::log::Level level, std::string_view line) {
              (level == eng::log::Level::Info ? infos : errors).emplace_back(line);
          })) {}
    ~LogCapture() { eng::log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;

    std::vector<std::string> infos;
    std::vector<std::string> errors;  // errors and warnings
    bool anyErrorContains(std::string_view text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

private:
    eng::log::Sink previous_;
};

// A fresh directory under the system's temporary folder, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("sugarline-test-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace game::testing

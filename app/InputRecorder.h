#pragma once
// --record and --replay. A recording keeps every frame's input and frame time
// from the first frame on, plus the facts of the run a replay needs to play
// out the same way (seed, level, device, adverts, remote values). A replay
// feeds those frames back in place of live input, steps the world with the
// recorded frame times and ends on the recorded last frame, so the run is
// reproduced exactly when it starts from the same saved progress.
//
// The recording also notes the game's state hash once a second (StateCheckpoints);
// a replay of a file that holds them compares at each and stops on the first
// difference, which the frame loop reports and exits on with code 3.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"

namespace app {

// Meta keys of a recording.
namespace replay_meta {
inline constexpr const char* kSeed = "seed";
inline constexpr const char* kLevel = "level";                 // level index (GameData LevelNo)
inline constexpr const char* kVisibleLevel = "visible-level";  // 0-based level number shown
inline constexpr const char* kFrameTime = "frame-time";        // seconds, the headless frame time
inline constexpr const char* kFrames = "frames";               // frames recorded
inline constexpr const char* kDevice = "device";               // profile name, or "machine"
inline constexpr const char* kAds = "ads";
inline constexpr const char* kRemote = "remote";               // KEY=VALUE pairs, as a JSON array
inline constexpr const char* kSplash = "splash";               // on | off: the run began at the splash
inline constexpr const char* kConsent = "consent";             // the consent status before the player answers
}  // namespace replay_meta

class InputRecorder {
public:
    // Checks the file can be written (so a long session is not lost at the
    // end), notes the run's facts and starts recording with the next frame.
    bool start(eng::World& world, const Options& options, const std::string& path, std::string& error);
    // The recording so far with its meta, as it would be saved.
    eng::InputScript script(const eng::World& world) const;
    bool save(const eng::World& world, std::string& error) const;
    bool active() const { return active_; }

private:
    std::string path_;
    std::vector<std::pair<std::string, std::string>> meta_;
    float frameTime_ = 0;  // the meta's frame time: frames of this length without events are left out
    bool active_ = false;
};

class InputReplay {
public:
    // A bad file gives the loader's "file:line: why" in `error`.
    static std::optional<InputReplay> load(const std::string& path, std::string& error);
    explicit InputReplay(eng::InputScript script);

    const eng::InputScript& script() const { return script_; }
    std::optional<std::uint64_t> seed() const;
    std::optional<int> level() const;
    std::optional<float> frameTime() const;
    // Frames the recording lasted; none for a hand-written script.
    std::optional<std::uint64_t> recordedFrames() const;
    // The screen size in effect after the first frame, when the script sets one.
    std::optional<std::pair<int, int>> screen() const;

    // One line for each fact of this run that differs from the recorded one.
    std::vector<std::string> mismatches(const Options& options) const;

    // Plays the script from the next frame on, in place of live input.
    void start(eng::World& world);
    // Seconds the coming frame lasts: as recorded, else the meta's frame time, else `fallback`.
    float frameTime(const eng::World& world, float fallback) const;
    // The last recorded frame has run; a script without a frame count ends a
    // few frames after its last step has been delivered.
    bool finished(const eng::World& world) const;

    static constexpr int kTrailingFrames = 30;  // frames run after a hand-written script's last step

private:
    eng::InputScript script_;
    std::uint64_t baseFrame_ = 0;  // world frame before the script's frame 1
    mutable std::optional<std::uint64_t> deliveredAt_;  // world frame at which every step had gone out
};

// Which replay facts the command line named; those win over the recording.
struct ReplayOverrides {
    bool seed = false, level = false, device = false, ads = false, remote = false, splash = false, consent = false;
};
// For the app, before it builds the world: takes the seed, level, device,
// adverts, remote values, splash and consent status from the recording unless
// the command line named them. False, with the loader's message in `error`, when the file is bad.
bool applyReplayMeta(const std::string& path, Options& options, const ReplayOverrides& given, std::string& error);
void applyReplayMeta(const InputReplay& replay, Options& options, const ReplayOverrides& given);

}  // namespace app

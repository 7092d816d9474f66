/*
 * Turns a run into a script file and a script file back into a run. InputRecorder notes the run's
 * facts in start, while the input system and StateCheckpoints gather the frames and hashes; script
 * joins the three and save writes them. For a replay, applyReplayMeta copies the facts into the
 * options before the world is built, start hands the script to the input system, and frameTime and
 * finished then guide the stepping. Both start methods must run before the first frame they are to
 * cover.
 */
#include "app/InputRecorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "app/StateCheckpoints.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "game/data/GameData.h"

namespace app {

namespace {

// The whole text must be the number: "12" gives 12, while "12x", an empty text, a missing key or a
// value too large for T give none.
template <class T>
std::optional<T> number(const std::string* text) {
    if (!text) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// An empty device name is written as "machine", and applyReplayMeta turns that word back into an
// empty name.
std::string deviceName(const Options& o) { return o.device.empty() ? "machine" : o.device; }

// Remote values may hold spaces; a JSON array keeps them on one meta line.
std::string remoteText(const std::vector<std::string>& remote) { return nlohmann::json(remote).dump(); }

// Parses without exceptions. One item that is not a string rejects the whole list, so the caller
// never applies half of it.
std::optional<std::vector<std::string>> parseRemote(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : j) {
        if (!item.is_string()) return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

// Nine significant digits are enough for a float to read back as exactly the same value: 0.1f is
// written as 0.100000001.
std::string floatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

}  // namespace

// --- Recording ---

bool InputRecorder::start(eng::World& world, const Options& o, const std::string& path, std::string& error) {
    auto* input = world.system<eng::Input>();
    if (!input) {
        error = "cannot record input: the world has no input system";
        return false;
    }
    {
        // Opening with trunc empties an existing file at once, even if the run is never saved. The
        // inner block closes the probe before recording starts.
        std::ofstream probe(path, std::ios::binary | std::ios::trunc);
        if (!probe) {
            error = "cannot write the input recording '" + path + "'";
            return false;
        }
    }
    path_ = path;
    // Taken now because play moves the level on. The level comes from GameData rather than the
    // options, so a run that began from saved progress records its level too.
    meta_ = {
        {replay_meta::kSeed, std::to_string(o.seed)},
        {replay_meta::kLevel, std::to_string(game::GameData::LevelNo())},
        {replay_meta::kVisibleLevel, std::to_string(game::GameData::VisibleLevelId())},
        {replay_meta::kFrameTime, floatText(o.frameTime)},
        {replay_meta::kDevice, deviceName(o)},
        {replay_meta::kAds, o.ads},
        {replay_meta::kRemote, remoteText(o.remote)},
        {replay_meta::kSplash, o.splash ? "on" : "off"},
        {replay_meta::kConsent, o.consent},
    };
    frameTime_ = o.frameTime;
    input->startRecording();
    world.requireSystem<StateCheckpoints>().record(world);
    active_ = true;
    return true;
}

eng::InputScript InputRecorder::script(const eng::World& world) const {
    eng::InputScript out;
    if (const auto* input = world.system<eng::Input>()) out = input->recording();
    // The highest frame is found before idle frames are removed below. If 600 frames ran and the
    // last 100 were idle, the last step kept is 500, but the count must still say 600 for the
    // replay to end in the right place.
    std::uint64_t frames = 0;
    for (const eng::ScriptStep& s : out.steps)
        if (s.at == eng::ScriptStep::At::Frame && s.frame > frames) frames = s.frame;
    // A frame at the meta's frame time replays the same without it written, and
    // without its line when it has no events.
    std::erase_if(out.steps, [this](const eng::ScriptStep& s) {
        return s.at == eng::ScriptStep::At::Frame && s.events.empty() && s.frameTime == frameTime_;
    });
    for (eng::ScriptStep& s : out.steps)
        if (s.frameTime == frameTime_) s.frameTime = -1;
    // Only the facts noted in start, plus the frame count, go into the file's meta.
    out.meta.clear();
    for (const auto& [key, value] : meta_) out.setMeta(key, value);
    out.setMeta(replay_meta::kFrames, std::to_string(frames));
    if (const auto* checks = world.system<StateCheckpoints>()) out.checks = checks->recorded();
    return out;
}

bool InputRecorder::save(const eng::World& world, std::string& error) const {
    // With no recording started there is nothing to write, which counts as success and leaves the
    // file system alone.
    if (!active_) return true;
    return script(world).save(path_, error);
}

// --- Replay ---

std::optional<InputReplay> InputReplay::load(const std::string& path, std::string& error) {
    auto script = eng::InputScript::load(path, error);
    if (!script) return std::nullopt;
    return InputReplay(std::move(*script));
}

InputReplay::InputReplay(eng::InputScript script) : script_(std::move(script)) {}

std::optional<std::uint64_t> InputReplay::seed() const {
    return number<std::uint64_t>(script_.findMeta(replay_meta::kSeed));
}

std::optional<int> InputReplay::level() const {
    auto v = number<int>(script_.findMeta(replay_meta::kLevel));
    // A negative index counts as no level, so it never reaches the options.
    return v && *v >= 0 ? v : std::nullopt;
}

std::optional<float> InputReplay::frameTime() const {
    auto v = number<float>(script_.findMeta(replay_meta::kFrameTime));
    // Zero and negative times count as missing, and so does NaN, since it fails the comparison.
    return v && *v > 0 ? v : std::nullopt;
}

std::optional<std::uint64_t> InputReplay::recordedFrames() const {
    return number<std::uint64_t>(script_.findMeta(replay_meta::kFrames));
}

std::optional<std::pair<int, int>> InputReplay::screen() const {
    // The last size given in frame 1 is the one the run was shown on.
    std::optional<std::pair<int, int>> size;
    for (const eng::ScriptStep& s : script_.steps) {
        if (s.at != eng::ScriptStep::At::Frame || s.frame != 1) continue;
        for (const eng::InputEvent& e : s.events)
            if (e.type == eng::InputEvent::Type::Screen)
                size = std::pair{static_cast<int>(e.position.x), static_cast<int>(e.position.y)};
    }
    return size;
}

std::vector<std::string> InputReplay::mismatches(const Options& o) const {
    std::vector<std::string> out;
    // Values are compared as text, in the form the recorder writes. A key absent from the script
    // is passed over, so a hand-written script gives no false reports. A changed seed reads "the
    // seed was 7 when recorded, 9 now".
    auto differs = [&](const char* what, const std::string* recorded, const std::string& now) {
        if (recorded && *recorded != now)
            out.push_back(std::string(what) + " was " + *recorded + " when recorded, " + now + " now");
    };
    differs("the seed", script_.findMeta(replay_meta::kSeed), std::to_string(o.seed));
    differs("the level index", script_.findMeta(replay_meta::kLevel), std::to_string(game::GameData::LevelNo()));
    differs("the shown level", script_.findMeta(replay_meta::kVisibleLevel),
            std::to_string(game::GameData::VisibleLevelId()));
    differs("the device", script_.findMeta(replay_meta::kDevice), deviceName(o));
    differs("the advert availability", script_.findMeta(replay_meta::kAds), o.ads);
    differs("the remote values", script_.findMeta(replay_meta::kRemote), remoteText(o.remote));
    differs("the splash", script_.findMeta(replay_meta::kSplash), o.splash ? "on" : "off");
    differs("the consent status", script_.findMeta(replay_meta::kConsent), o.consent);
    return out;
}

void InputReplay::start(eng::World& world) {
    // The script counts its frames from 1, so the frame count at the start is kept and subtracted
    // in finished. This lets a replay begin in a world that has already run some frames.
    baseFrame_ = world.time().frameCount;
    deliveredAt_.reset();
    if (auto* input = world.system<eng::Input>()) input->play(script_, true);
    // StateCheckpoints is only asked for when the script holds hashes to compare.
    if (!script_.checks.empty()) world.requireSystem<StateCheckpoints>().verify(world, script_.checks);
}

float InputReplay::frameTime(const eng::World& world, float fallback) const {
    // A time recorded for the coming frame comes first. The frameTime() without arguments has
    // already turned down unusable meta values before the fallback is used.
    if (const auto* input = world.system<eng::Input>())
        if (auto recorded = input->nextFrameTime()) return *recorded;
    return frameTime().value_or(fallback);
}

bool InputReplay::finished(const eng::World& world) const {
    const std::uint64_t played = world.time().frameCount - baseFrame_;
    // A recorded count decides alone, even if the input ran out earlier: with a base of 10 and 600
    // recorded frames, the replay ends once the world reaches frame 610.
    if (auto frames = recordedFrames()) return played >= *frames;
    const auto* input = world.system<eng::Input>();
    if (!input || input->playbackFinished()) {
        // Noted by the first call that finds the input used up, which is why the field is mutable.
        // Noted at frame 100, the replay ends at frame 130, so finished should be asked after each
        // step.
        if (!deliveredAt_) deliveredAt_ = world.time().frameCount;
        return world.time().frameCount >= *deliveredAt_ + kTrailingFrames;
    }
    return false;
}

// --- Before the world is built ---

void applyReplayMeta(const InputReplay& replay, Options& o, const ReplayOverrides& given) {
    const eng::InputScript& s = replay.script();
    if (!given.seed)
        if (auto seed = replay.seed()) o.seed = *seed;
    // A level set here is handled by GameSession like one from the command line: the saved
    // progress is put back at the end unless saveLevel is set.
    if (!given.level)
        if (auto level = replay.level()) o.level = *level;
    if (!given.device)
        if (const std::string* device = s.findMeta(replay_meta::kDevice))
            o.device = *device == "machine" ? std::string() : *device;
    if (!given.ads)
        if (const std::string* ads = s.findMeta(replay_meta::kAds)) o.ads = *ads;
    // A list that cannot be read leaves the options' own remote values in place.
    if (!given.remote)
        if (const std::string* remote = s.findMeta(replay_meta::kRemote))
            if (auto values = parseRemote(*remote)) o.remote = *values;
    if (!given.splash)
        if (const std::string* splash = s.findMeta(replay_meta::kSplash)) o.splash = *splash == "on";
    if (!given.consent)
        if (const std::string* consent = s.findMeta(replay_meta::kConsent)) o.consent = *consent;
}

// When loading fails the options are left untouched.
bool applyReplayMeta(const std::string& path, Options& o, const ReplayOverrides& given, std::string& error) {
    auto replay = InputReplay::load(path, error);
    if (!replay) return false;
    applyReplayMeta(*replay, o, given);
    return true;
}

}  // namespace app

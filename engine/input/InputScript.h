#pragma once
// A scripted stream of input: what a bot, a test or a recording feeds the game.
// Steps are keyed by frame (1 = the first frame after playback starts) or by
// time (unscaled seconds since playback started). A recording keys every frame
// and keeps its frame time, so a replay can step the world exactly as the run did.
//
// Text form, one item per line ('#' starts a comment):
//   sugarline-input 1
//   meta seed 7               <- facts of the run a replay needs (key, then the rest of the line)
//   frame 1 0.0166666675      <- frame number, optional frame time in seconds
//   screen 1080 1920
//   touch-down 0 540 300
//   frame 2 0.0166666675
//   time 2.5                  <- a step due at 2.5 s
//   key-down Escape
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

struct ScriptStep {
    enum class At { Frame, Time };
    At at = At::Frame;
    std::uint64_t frame = 0;  // At::Frame: 1 and up
    double time = 0;          // At::Time: seconds, 0 and up
    float frameTime = -1;     // seconds the recorded frame lasted; < 0 when not recorded
    std::vector<InputEvent> events;

    friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

class InputScript {
public:
    std::vector<std::pair<std::string, std::string>> meta;  // in file order; keys have no spaces
    std::vector<ScriptStep> steps;

    void setMeta(const std::string& key, const std::string& value);
    const std::string* findMeta(const std::string& key) const;

    ScriptStep& atFrame(std::uint64_t frame, float frameTime = -1);
    ScriptStep& atTime(double seconds);

    std::string toText() const;
    // `source` names the text in messages ("replay.txt:12: unknown key 'Esc'").
    static std::optional<InputScript> fromText(std::string_view text, const std::string& source, std::string& error);

    bool save(const std::string& path, std::string& error) const;
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    friend bool operator==(const InputScript&, const InputScript&) = default;
};

}  // namespace eng

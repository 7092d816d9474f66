#pragma once
// A scripted stream of input: what a bot, a test or a recording feeds the game.
// Steps are keyed by frame (1 = the first frame after playback starts) or by
// time (unscaled seconds since playback started). A recording keys every frame
// and keeps its frame time, so a replay can step the world exactly as the run did.
//
// Text form, one item per line ('#' starts a comment, except on a meta line):
//   sugarline-input 1
//   meta seed 7               <- facts of the run a replay needs (key, then the rest of the line, '#' included)
//   frame 1 0.0166666675      <- frame number, optional frame time in seconds
//   screen 1080 1920
//   touch-down 0 540 300
//   frame 2 touch-move 0 530 300   <- the frame's first event may share its line
//   frame 3 0.0333333351
//   time 2.5                  <- a step due at 2.5 s
//   key-down Escape
//   hash 60 1 9f0c2b4d1e7a3856   <- a check: after frame 60 (1 s in) the game's state hashed to this
//
// A recording leaves out frames that carry no events and last the recorded
// "frame-time" meta, and the frame time of frames that last it: a replay steps
// those at the meta's frame time anyway.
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

// What a recording noted about the run at the end of one frame, for a replay
// to compare; the value is opaque to the input (the app's state hash).
struct ScriptCheck {
    std::uint64_t frame = 0;  // 1 and up, counted as ScriptStep::frame
    double seconds = 0;       // unscaled seconds since the recording began, for messages
    std::string value;        // one word

    friend bool operator==(const ScriptCheck&, const ScriptCheck&) = default;
};

class InputScript {
public:
    std::vector<std::pair<std::string, std::string>> meta;  // in file order; keys have no spaces
    std::vector<ScriptStep> steps;
    std::vector<ScriptCheck> checks;  // by frame; written after the frame they follow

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

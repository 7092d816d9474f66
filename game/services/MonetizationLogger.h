#pragma once
// The advertising layer's own log: one line per call, on the engine's log as
// plain lines starting with "monetization: ". Tests read them through the log sink.
#include <string_view>

namespace game {

class MonetizationLogger {
public:
    static void Log(std::string_view text);
};

}  // namespace game

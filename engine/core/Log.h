#pragma once
// The engine's log: plain, warning and error lines. By default they go to
// stderr; tests and the app can swap the sink to record or redirect them.
#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Replaces the sink and returns the previous one.
Sink setSink(Sink sink);
void setMinimumLevel(Level level);  // lines below it are dropped (the default keeps all)

}  // namespace eng::log

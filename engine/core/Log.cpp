/*
 * Passes lines at or above the minimum level to a replaceable sink, stderr by default.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng::log {

namespace {
void writeToStderr(Level level, std::string_view line) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}
Sink& currentSink() {
    // Built on first use, so logging also works during static initialisation.
    static Sink sink = writeToStderr;
    return sink;
}
Level minimum = Level::Info;

void emit(Level level, std::string_view line) {
    if (level < minimum) return;
    if (currentSink()) currentSink()(level, line);
}
}  // namespace

void info(std::string_view line) { emit(Level::Info, line); }
void warning(std::string_view line) { emit(Level::Warning, line); }
void error(std::string_view line) { emit(Level::Error, line); }

Sink setSink(Sink sink) {
    Sink old = std::move(currentSink());
    // An empty sink restores the stderr writer.
    currentSink() = sink ? std::move(sink) : Sink(writeToStderr);
    return old;
}

void setMinimumLevel(Level level) { minimum = level; }

}  // namespace eng::log

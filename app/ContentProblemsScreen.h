#pragma once
// In the window, content that cannot be played is shown rather than played: a
// screen that lists the problems (file, line, JSON pointer or field), until the
// window is closed. Headless runs print them and stop instead.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace app {

inline constexpr const char* kContentProblemsScene = "content-problems";

// Replaces the world's scene by the problems screen, at once.
void showContentProblems(eng::World& world, const std::vector<std::string>& problems);

}  // namespace app

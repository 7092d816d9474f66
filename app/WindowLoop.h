#pragma once
// The game in a window, one pass per frame:
//   window events -> input (mouse, fingers, keys, screen size) -> step the
//   world by the real elapsed time (the engine clamps long frames) -> draw
//   the scene, then the UI -> present.
// The picture keeps the game's shape (the --window size, 720x1280 by
// default), letterboxed when the window is resized or fullscreen (F11
// toggles). While the window is minimised or loses focus the game does not
// step and the sound pauses; it resumes where it was, without a time jump.
// A replay steps by the recorded frame times, at the recorded pace.
#include "app/FrontendRun.h"
#include "app/Options.h"
#include "engine/core/World.h"

namespace app {

int runWindow(eng::World& world, const Options& options, FrontendRun& run);

}  // namespace app

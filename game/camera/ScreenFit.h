#pragma once
// How far a camera steps back on a screen narrower than it was framed for:
// clamp(width / height x 20/3 - shift, -3, 0) units, 0 on wide screens and at
// most 3 on the narrowest. The screen is the one the input reports.
#include "engine/core/World.h"

namespace game::camera {

float narrowScreenPullBack(float width, float height, float shift);
// The screen the game is shown on, in pixels (the main camera's when there is no input).
eng::Vec2 screenSize(const eng::World& world);

}  // namespace game::camera

/*
 * Turns a screen's width-to-height ratio into a backward camera offset, and finds the screen size
 * to use.
 */
#include "game/camera/ScreenFit.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"

namespace game::camera {

float narrowScreenPullBack(float width, float height, float shift) {
    // Guards the division; screenSize gives a zero height when there is neither input nor camera.
    if (height <= 0) return 0;
    // With shift 5, a 1:2 screen gives 3.33 - 5 = -1.67, and ratios below 0.3 stay at -3.
    return std::clamp(width / height * 20.0f / 3.0f - shift, -3.0f, 0.0f);
}

eng::Vec2 screenSize(const eng::World& world) {
    if (const auto* input = world.system<eng::Input>())
        return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    if (const eng::Camera* main = eng::Camera::main(world))
        return {static_cast<float>(main->pixelWidth()), static_cast<float>(main->pixelHeight())};
    return {0, 0};
}

}  // namespace game::camera

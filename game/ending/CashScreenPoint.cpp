/*
 * Projects a world point to screen pixels, preferring the manager's camera over the world's main
 * one.
 */
#include "game/ending/CashScreenPoint.h"

#include "engine/graphics/Camera.h"
#include "game/ending/EndingHub.h"

namespace game {

std::optional<eng::Vec3> screenPointOf(const eng::World& world, const eng::Vec3& worldPoint, float keepZ) {
    const eng::Camera* camera = nullptr;
    if (EndingHub* manager = EndingHub::Instance()) camera = manager->MainCamera.get();
    if (!camera) camera = eng::Camera::main(world);
    if (!camera) return std::nullopt;
    const eng::Vec3 screen = camera->worldToScreenPoint(worldPoint);
    // Points level with or behind the camera have no usable screen place, so they give no result.
    if (screen.z <= 0) return std::nullopt;
    return eng::Vec3(screen.x, screen.y, keepZ);
}

}  // namespace game

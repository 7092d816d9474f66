/*
 * Chains the camera's projection with a rect's inverse transform to carry points from world to
 * screen to UI space, returning nothing where a step has no answer.
 */
#include "engine/ui/UiPlacement.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng {

std::optional<Vec3> worldToScreen(const World& world, const Vec3& worldPoint) {
    const Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    return camera->worldToScreenPoint(worldPoint);
}

std::optional<Vec2> screenToCanvasLocal(RectTransform& rect, Vec2 screen) {
    Vec2 local;
    if (!rect.screenToLocal(screen, local)) return std::nullopt;
    return local;
}

std::optional<Vec2> worldToCanvasLocal(const Camera& camera, const Vec3& worldPoint, RectTransform& parent) {
    const Vec3 screen = camera.worldToScreenPoint(worldPoint);
    // Depth zero counts as behind, so only points strictly in front get a position.
    if (screen.z <= 0) return std::nullopt;
    return screenToCanvasLocal(parent, Vec2(screen));
}

}  // namespace eng

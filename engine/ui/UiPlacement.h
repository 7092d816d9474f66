#pragma once
// Putting UI elements over things of the 3D world: a world point seen through
// a camera becomes a screen point, and a screen point becomes a position in a
// UI rectangle's local space (what a child's local position is measured in).
#include <optional>

#include "engine/math/Math.h"

namespace eng {

class Camera;
class RectTransform;
class World;

// The screen point (pixels, bottom-left origin; z = depth in front of the
// camera) of a world point through the main camera; none without a camera.
std::optional<Vec3> worldToScreen(const World& world, const Vec3& worldPoint);

// Where a screen point falls in `rect`'s local space; none when the rect has no area on screen.
std::optional<Vec2> screenToCanvasLocal(RectTransform& rect, Vec2 screen);

// The local position under `parent` that puts a child over a world point seen
// through `camera`; none when the point is behind the camera.
std::optional<Vec2> worldToCanvasLocal(const Camera& camera, const Vec3& worldPoint, RectTransform& parent);

}  // namespace eng

#pragma once
// Where a point of the 3D world shows on the screen, for the money effects that
// sit over it: through GameManager's MainCamera (the scene's main camera when
// none is wired). Interface objects under a canvas have their world position in
// screen pixels, so the result is a world position for them; the depth is not
// kept, the element stays at `keepZ`.
#include <optional>

#include "engine/math/Math.h"

namespace eng {
class World;
}

namespace game {

// None without a camera or when the point is behind it.
std::optional<eng::Vec3> screenPointOf(const eng::World& world, const eng::Vec3& worldPoint, float keepZ);

}  // namespace game

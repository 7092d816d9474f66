#pragma once
// Walks the active mesh renderers of a world and describes the frame the
// backend should draw through a camera: resolved colours and textures,
// shapes outside the view left out, transparent draws sorted far to near.
#include "engine/graphics/RenderFrame.h"

namespace eng {

class Camera;
class World;

RenderFrame buildRenderFrame(World& world, const Camera& camera);
// Through the main camera; a frame without camera when there is none.
RenderFrame buildRenderFrame(World& world);

// Sorts transparent draws far to near (stable, so equal depths keep scene order).
void sortBackToFront(std::vector<DrawItem>& items);

}  // namespace eng

/*
 * Binds the rendering component types to their names in the registry, and sets up a world's
 * rendering systems. The install calls drop the returned references: they are made for their
 * effect, so that the camera brain, for one, exists and gets its frame callback without anyone
 * asking for it.
 */
#include "engine/graphics/GraphicsModule.h"

#include "engine/core/Registry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/CameraOffset.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderEnvironment.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/VirtualCamera.h"

namespace eng {

void registerGraphicsComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<Camera>("Camera");
    registry.add<VirtualCamera>("VirtualCamera");
    registry.add<CameraOffset>("CameraOffset");
    registry.add<RenderEnvironment>("RenderEnvironment");
}

void installGraphics(World& world) {
    materialLibrary(world);
    renderSettings(world);
    cameraBrain(world);
}

}  // namespace eng

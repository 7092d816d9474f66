#pragma once
// Registers the rendering model's component types with the content registry
// and installs its world systems.
namespace eng {

class ComponentRegistry;
class World;

// MeshRenderer, Light, Camera, VirtualCamera, CameraOffset, RenderEnvironment.
void registerGraphicsComponents(ComponentRegistry& registry);
// MaterialLibrary, RenderSettings and the CameraBrain that drives the main camera.
void installGraphics(World& world);

}  // namespace eng

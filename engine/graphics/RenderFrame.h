#pragma once
// One frame as the backend draws it: a flat, self-contained description
// built from the scene (see RenderScene.h), which tests can read without GL.
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Primitive.h"
#include "engine/graphics/RenderSettings.h"

namespace eng {

struct DrawItem {
    Mat4 world{1};               // the renderer's object to world
    PrimitiveShape shape;
    Color color;                 // resolved "_Color"
    TexturePtr texture;          // resolved "_MainTex"; none draws the plain colour
    Vec4 uvTransform{1, 1, 0, 0};  // main texture tiling (x, y) and offset (z, w)
    Shading shading = Shading::Lit;
    bool transparent = false;
    float depth = 0;             // of the object's origin in front of the camera, world units
};

// A camera-facing square of `size` world units.
struct BillboardParticle {
    Vec3 position;
    float size = 1;
    Color color;
};

struct CameraView {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Mat4 view{1};
    Mat4 projection{1};
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    int width = 720;   // pixels
    int height = 1280;
};

struct FogParams {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color;
    float start = 0, end = 1, density = 0;
};

struct DirectionalLightParams {
    bool enabled = false;
    Vec3 direction{0, -1, 0};  // the way the light travels
    Color color;
    float intensity = 0;
};

struct RenderFrame {
    bool hasCamera = false;  // without one the backend only clears to `background`
    CameraView camera;
    Color background;
    TexturePtr skyRamp;      // none: plain background
    Color skyTint = Color::white();
    FogParams fog;
    DirectionalLightParams light;
    Color ambient;
    std::vector<DrawItem> opaque;       // scene order
    std::vector<DrawItem> transparent;  // far to near
    std::vector<BillboardParticle> particles;
    TexturePtr particleTexture;         // none: a soft round spot
};

}  // namespace eng

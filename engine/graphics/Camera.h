#pragma once
// The camera the scene is seen through. It looks along its object's +Z with
// +Y up (left-handed, as everywhere in the engine). Screen points are in
// pixels from the bottom-left corner of the screen; their z is the depth in
// front of the camera in world units (negative behind it). Viewport points
// run 0..1 over the screen.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class World;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60;   // vertical, degrees, 1..179
    float nearClip = 0.3f;    // world units
    float farClip = 1000;     // world units
    Color backgroundColor{0.55f, 0.8f, 1.0f};  // shown where no sky is set

    // The screen the camera renders to; the frontend keeps it up to date.
    void setScreenSize(int widthPixels, int heightPixels);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    Mat4 viewMatrix() const;        // world to camera space (camera scale ignored)
    Mat4 projectionMatrix() const;  // camera space to clip space, depth -1..1 (OpenGL)

    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    // A screen point (x, y in pixels, z = depth in front) back into the world.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // The ray from the near plane through a screen point.
    Ray screenPointToRay(const Vec2& screen) const;
    Ray viewportPointToRay(const Vec2& viewport) const;

    // The first active camera tagged "MainCamera", else the first active camera; none when there is no camera.
    static Camera* main(const World& world);

    void reflect(Reflector& r) override;

private:
    Vec3 viewToWorldDirection(const Vec2& viewport) const;
    int pixelWidth_ = 720;
    int pixelHeight_ = 1280;
};

}  // namespace eng

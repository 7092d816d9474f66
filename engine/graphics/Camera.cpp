/*
 * Projects points between the world, the viewport and the screen, and builds the view and
 * projection matrices. Both directions use the same half-angle tangent and aspect, so they undo
 * each other. The screen forms only scale by the pixel size and hand over to the viewport forms.
 * Nothing is cached: each call reads the transform, lens and screen size as they are then.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace eng {

namespace {
// Depths closer to the camera plane than this are treated as this close, so a
// point beside the camera does not project to infinity.
constexpr float kMinimumDepth = 1e-5f;
}  // namespace

// At least one pixel each way, so aspect() and the pixel divisions below never divide by zero; 0
// by 0 becomes 1 by 1.
void Camera::setScreenSize(int w, int h) {
    pixelWidth_ = std::max(1, w);
    pixelHeight_ = std::max(1, h);
}

// The inverse of the camera's placement: glm::translate multiplies on the right, so a point is
// first moved by -position and then turned by the conjugate, which undoes a unit rotation.
Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Mat4 rotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    return glm::translate(rotation, -t.position());
}

// The limits keep the matrix finite: the near plane stays above zero and the far plane beyond it,
// whatever the fields hold.
Mat4 Camera::projectionMatrix() const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
    const float nearZ = std::max(nearClip, 1e-4f);
    const float farZ = std::max(farClip, nearZ * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect(), nearZ, farZ);
}

// With a 90 degree view and aspect 1, the camera-space point (1, 0, 2) gives ndcX 0.5 and so
// viewport x 0.75. The returned z is the true depth, not the limited one; behind the camera x and
// y come out mirrored, so check its sign first.
Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 v = Vec3(viewMatrix() * Vec4(world, 1));
    const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    float depth = v.z;
    if (std::abs(depth) < kMinimumDepth) depth = depth < 0 ? -kMinimumDepth : kMinimumDepth;
    const float ndcX = v.x / (depth * tanHalf * aspect());
    const float ndcY = v.y / (depth * tanHalf);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, v.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 vp = worldToViewportPoint(world);
    return {vp.x * static_cast<float>(pixelWidth_), vp.y * static_cast<float>(pixelHeight_), vp.z};
}

// Despite the name the result is still in camera space and not unit length; callers rotate it. As
// z is 1, multiplying by a depth gives the point at that depth.
Vec3 Camera::viewToWorldDirection(const Vec2& viewport) const {
    // Camera-space direction with z = 1 through the viewport point.
    const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    return {(viewport.x * 2 - 1) * tanHalf * aspect(), (viewport.y * 2 - 1) * tanHalf, 1};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Vec2 viewport(screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_));
    const Vec3 local = viewToWorldDirection(viewport) * screen.z;
    return transform().position() + transform().rotation() * local;
}

// Scaling by nearClip puts the origin on the near plane, so distances along the ray count from
// there and not from the camera.
Ray Camera::viewportPointToRay(const Vec2& viewport) const {
    const Vec3 local = viewToWorldDirection(viewport);
    const Quat rot = transform().rotation();
    return {transform().position() + rot * (local * nearClip), glm::normalize(rot * local)};
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    return viewportPointToRay({screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_)});
}

// An untagged camera is only remembered, so a tagged one later in the list still wins.
Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (c->compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::reflect(Reflector& r) {
    r.field("FieldOfView", fieldOfView, {1, 179});
    r.field("NearClip", nearClip, {0.001f, 100000});
    r.field("FarClip", farClip, {0.01f, 100000});
    r.field("BackgroundColor", backgroundColor);
}

}  // namespace eng

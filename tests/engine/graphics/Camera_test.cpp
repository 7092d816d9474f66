/*
 * A Camera is checked by projecting world points to screen pixels and comparing them with
 * hand-worked values, with the way back through screenToWorldPoint and screenPointToRay, and with
 * its own matrices. Screen points have their origin at the bottom left, and their z is the depth
 * in front of the camera in world units. The last test covers how the main camera is picked from a
 * World.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

using namespace eng;

namespace {

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The screen is taller than wide (aspect 0.5625), so mixing up width and height changes the
// results.
struct PortraitCamera {
    World world;
    Camera& camera = world.createObject("Main Camera").addComponent<Camera>();
    PortraitCamera() {
        camera.fieldOfView = 60;
        camera.setScreenSize(720, 1280);
    }
};

}  // namespace

TEST(Camera, WorldToScreenOfKnownPoints) {
    PortraitCamera s;
    // The field of view is vertical, so half of 60 degrees gives 10 * tan(30°), about 5.77; the
    // half width is then about 3.25.
    const float halfHeight = 10 * std::tan(30 * kDeg2Rad);  // at 10 units the view is this tall above the centre
    const float halfWidth = halfHeight * 720.0f / 1280.0f;
    struct Row {
        Vec3 world, screen;
    };
    // In the fifth row, half of each half-extent moves the point 180 pixels left of 360 and 320
    // above 640, giving (180, 960).
    const Row rows[] = {
        {{0, 0, 10}, {360, 640, 10}},
        {{0, halfHeight, 10}, {360, 1280, 10}},
        {{0, -halfHeight, 10}, {360, 0, 10}},
        {{halfWidth, 0, 10}, {720, 640, 10}},
        {{-halfWidth / 2, halfHeight / 2, 10}, {180, 960, 10}},
        {{0, 0, 20}, {360, 640, 20}},
    };
    for (const Row& row : rows) expectNear(s.camera.worldToScreenPoint(row.world), row.screen);
    EXPECT_LT(s.camera.worldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera
}

TEST(Camera, FollowsItsObjectsPoseLeftHanded) {
    PortraitCamera s;
    s.camera.transform().setPosition({5, 2, 0});
    s.camera.transform().setEulerAngles({0, 90, 0});  // looks along +X; its right is -Z
    expectNear(s.camera.worldToScreenPoint({15, 2, 0}), {360, 640, 10});
    EXPECT_GT(s.camera.worldToScreenPoint({15, 2, -3}).x, 360);
    EXPECT_GT(s.camera.worldToScreenPoint({15, 4, 0}).y, 640);
}

TEST(Camera, ScreenPointsGoBackToTheSameWorldPoints) {
    PortraitCamera s;
    s.camera.transform().setPosition({0, 6, -8});
    s.camera.transform().lookAt({0, 0, 4});
    const Vec3 points[] = {{0, 0, 4}, {2, 1, 10}, {-3, 0.5f, 1}};
    for (const Vec3& p : points) {
        const Vec3 screen = s.camera.worldToScreenPoint(p);
        expectNear(s.camera.screenToWorldPoint(screen), p);
        const Ray ray = s.camera.screenPointToRay({screen.x, screen.y});
        const Vec3 toPoint = p - ray.origin;
        // The dot product is the distance along the ray to the point nearest p, which holds only
        // if the direction has unit length.
        const Vec3 closest = ray.at(glm::dot(toPoint, ray.direction));
        expectNear(closest, p);
        // Points on the flat near plane lie farther from the camera the further they are off
        // centre, so the distance is only roughly nearClip.
        EXPECT_NEAR(glm::length(ray.origin - s.camera.transform().position()), s.camera.nearClip, 0.3f);
    }
}

TEST(Camera, ProjectionMatrixAgreesWithScreenPoints) {
    PortraitCamera s;
    s.camera.transform().setPosition({1, 2, 3});
    s.camera.transform().setEulerAngles({20, 30, 0});
    const Vec3 p(4, 1, 12);
    const Vec4 clip = s.camera.projectionMatrix() * s.camera.viewMatrix() * Vec4(p, 1);
    const Vec3 ndc = Vec3(clip) / clip.w;
    const Vec3 screen = s.camera.worldToScreenPoint(p);
    // Normalized coordinates run from -1 to 1, so halving and adding 0.5 gives a fraction of the
    // screen: 0 maps to pixel 360 across.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 720, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1280, screen.y, 1e-2f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST(Camera, MainIsTheCameraTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    auto& other = world.createObject("Other").addComponent<Camera>();
    // With no tagged camera, an untagged one serves as the fallback.
    EXPECT_EQ(Camera::main(world), &other);
    auto& tagged = world.createObject("Main").addComponent<Camera>();
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), &tagged);
    // An inactive object's tag no longer counts, so the choice returns to the untagged camera.
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(world), &other);
}

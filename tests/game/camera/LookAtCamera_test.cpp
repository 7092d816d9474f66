/*
 * Moves a main camera to three places around a fixed sign and checks after one step each time that
 * the sign has turned to face it.
 */
#include "game/camera/LookAtCamera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

namespace {

// Wherever the camera goes, the sign's forward axis points at it.
TEST(LookAtCamera, KeepsItsForwardAxisOnTheMainCamera) {
    eng::World world;
    world.makeCurrent();
    eng::GameObject& camera = world.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<eng::Camera>();
    eng::GameObject& sign = world.createObject("Sign");
    sign.transform().setPosition({0, 2, 10});
    sign.addComponent<game::LookAtCamera>();
    for (const eng::Vec3 at : {eng::Vec3(0, 5, -6), eng::Vec3(4, 2, 10), eng::Vec3(-3, 8, 20)}) {
        camera.transform().setPosition(at);
        world.step(1.0f / 60);
        const eng::Vec3 toCamera = glm::normalize(at - sign.transform().position());
        // With both vectors of unit length, the dot product is the cosine of the angle between
        // them; 0.9999 allows about 0.8 degrees.
        EXPECT_GT(glm::dot(sign.transform().forward(), toCamera), 0.9999f);
    }
}

}  // namespace

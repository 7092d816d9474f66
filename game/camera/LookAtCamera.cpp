/*
 * Finds the main camera's transform at start, then turns its own object towards that transform's
 * current position on each update.
 */
#include "game/camera/LookAtCamera.h"

#include "engine/graphics/Camera.h"

namespace game {

void LookAtCamera::start() {
    if (eng::Camera* main = eng::Camera::main(world())) cam = &main->transform();
}

void LookAtCamera::update() {
    eng::Transform* camera = cam.get();
    if (!camera) return;
    const eng::Vec3 toCamera = camera->position() - transform().position();
    // Compares the squared length, so the cut-off is 1e-6 units.
    if (glm::dot(toCamera, toCamera) < 1e-12f) return;  // on the camera: no way to face
    transform().setRotation(eng::math::lookRotation(toCamera));
}

}  // namespace game

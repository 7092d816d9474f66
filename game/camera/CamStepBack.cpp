/*
 * Measures the offset from runner to rig once, then places the rig from it in each late update
 * while CanFollow is set. Attaching is tried in awake and again in start, until a runner is found.
 */
#include "game/camera/CamStepBack.h"

#include <algorithm>

#include "game/camera/ScreenFit.h"
#include "game/runner/RunHub.h"
#include "game/runner/PlayerMovement.h"

namespace game {

void CamStepBack::awake() { attach(); }

void CamStepBack::attach() {
    if (attached_ || !CanFollow) return;
    RunHub* manager = RunHub::Instance();
    PlayerMovement* runner = manager ? manager->Player.get() : nullptr;
    // A rig made before the game manager of its scene takes the runner at its start.
    if (!runner) return;
    attached_ = true;
    Target = &runner->transform();
    // Measured from world positions before the new parent is set.
    followOffset = transform().position() - runner->transform().position();
    if (eng::Transform* parent = CamParent.get()) transform().setParent(parent, true);
}

void CamStepBack::start() {
    attach();
    cam = getComponent<eng::CameraOffset>();
    adjustHeight();
}

void CamStepBack::lateUpdate() {
    if (!CanFollow) return;
    if (eng::Transform* runner = Target.get()) transform().setPosition(runner->position() + followOffset);
}

void CamStepBack::adjustHeight() {
    const eng::Vec2 screen = camera::screenSize(world());
    Offset = {0, 0, camera::narrowScreenPullBack(screen.x, screen.y, kShift)};
}

void CamStepBack::SetpBack(float steps) {
    float s = std::clamp(steps, 0.0f, kMaxSteps);
    // The curve works on a 0..1 share: 2.5 steps evaluate it at 0.5, and a result of 0.4 gives 2
    // units.
    s = PosBehavior.evaluate(s / kMaxSteps) * kMaxSteps;
    const eng::Vec3 forward = transform().forward();
    // With forward (0, -0.6, 0.8) and s = 5 this gives (0, 1, -4).
    DesirePos = {-forward.x * s, forward.y * s / -3.0f, -forward.z * s};
}

void CamStepBack::reflect(eng::Reflector& r) {
    r.field("PosBehavior", PosBehavior);
    r.field("Offset", Offset);
    r.field("followOffset", followOffset);
    r.field("CanFollow", CanFollow);
    r.field("CamParent", CamParent);
}

}  // namespace game

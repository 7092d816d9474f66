/*
 * Runs one coroutine from start that moves the camera's far clip from its current value to
 * TargetFar.
 */
#include "game/camera/GoingCamFarView.h"

#include "engine/core/Time.h"
#include "engine/graphics/VirtualCamera.h"

namespace game {

void GoingCamFarView::start() { startRoutine(LerpFarView()); }

eng::Routine GoingCamFarView::LerpFarView() {
    eng::Ref<eng::VirtualCamera> camera = getComponent<eng::VirtualCamera>();
    if (!camera) co_return;
    const float from = camera->farClip;
    if (Duration <= 0) {  // no time to spread it over: the far view at once
        camera->farClip = TargetFar;
        co_return;
    }
    float timer = 0;
    while (timer < 1) {
        // The timer is a fraction of Duration: with Duration 2, a 0.02 s frame adds 0.01, so the
        // change spans about 100 frames.
        timer += time().unscaledDeltaTime / Duration;
        camera->farClip = eng::math::lerp(from, TargetFar, timer);
        co_await eng::nextFrame();
        // The camera may be gone after the wait, so the reference is checked before the next
        // write.
        if (!camera) co_return;
    }
}

void GoingCamFarView::reflect(eng::Reflector& r) {
    r.field("Duration", Duration);
    r.field("TargetFar", TargetFar, {0.01f, 100000});
}

}  // namespace game

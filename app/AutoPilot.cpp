#include "app/AutoPilot.h"

#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/runner/FixedTouchField.h"

namespace app {

namespace {
constexpr int kMenuFrames = 30;  // let the menu show for half a second first
constexpr int kFingerId = 0;
}  // namespace

void AutoPilot::beginFrame(eng::World& world) {
    auto* input = world.system<eng::Input>();
    if (!input) return;
    // A scene load forgets the finger: the new touch area never saw it go down.
    if (sceneLoads_ != world.sceneLoads()) {
        if (down_) input->queue(eng::InputEvent::touchUp(kFingerId, finger_));
        down_ = false;
        waited_ = 0;
        sceneLoads_ = world.sceneLoads();
    }
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return;
    const bool menuUp = gm->MainMenuScreen && gm->MainMenuScreen->activeInHierarchy();
    if (!down_ && menuUp && !game::FixedTouchField::Flag) {
        if (++waited_ < kMenuFrames) return;
        finger_ = {input->screenWidth() * 0.5f, input->screenHeight() * 0.3f};
        input->queue(eng::InputEvent::touchDown(kFingerId, finger_));
        down_ = true;
        return;
    }
    if (down_) steer(world);
}

void AutoPilot::steer(eng::World& world) {
    // Holding still keeps the runner on its line; steering towards targets on
    // the track comes with the run's pickups.
    (void)world;
}

}  // namespace app

#pragma once
// The bot of --autoplay: plays the game through the same input a player gives.
// It waits for the main menu, puts a finger on the touch area to start the run
// and then steers by dragging that finger: towards loose cakes and good gates
// just ahead, away from bad gates and obstacles.
#include <string>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace eng {
class Input;
}
namespace game {
class PlayerMovement;
}

namespace app {

class AutoPilot : public eng::WorldSystem {
public:
    void beginFrame(eng::World& world) override;

    // Where the bot wants the runner across the track, given what lies ahead.
    static float chooseLane(eng::World& world, const game::PlayerMovement& runner);

private:
    void steer(eng::World& world, eng::Input& input, const game::PlayerMovement& runner);
    static void tapButton(eng::Input& input, eng::Transform& panel, const std::string& name);

    int waited_ = 0;       // frames the menu has been up
    bool down_ = false;    // the bot's finger is on the screen
    eng::Vec2 finger_{0};  // where it is, pixels
    int sceneLoads_ = -1;  // the scene the finger went down in
};

}  // namespace app

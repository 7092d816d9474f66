#pragma once
// The bot of --autoplay: plays the game through the same input a player gives.
// It waits for the main menu, puts a finger on the touch area to start the run
// and then steers by dragging that finger: towards loose cakes and good gates
// just ahead, away from bad gates and obstacles. Where the game asks for a choice
// (the cake set popup, the customer's reaction, the reward, the fail screen, an
// advert's close button) it waits as a player reads, then taps one of the buttons
// that can be pressed, drawn from its own seeded generator so the game's own
// random draws are not disturbed. Now and then, before a run after the first, it opens one of
// the menu's gift and settings panels and uses it the same way until it closes.
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"

namespace eng {
class Input;
}
namespace game {
class GameManager;
class PlayerMovement;
}

namespace app {

class AutoPilot : public eng::WorldSystem {
public:
    explicit AutoPilot(std::uint64_t seed = 1) : choices_(seed) {}

    void beginFrame(eng::World& world) override;

    // Where the bot wants the runner across the track, given what lies ahead.
    static float chooseLane(eng::World& world, const game::PlayerMovement& runner);

private:
    void steer(eng::World& world, eng::Input& input, const game::PlayerMovement& runner);
    static void tapButton(eng::Input& input, eng::Transform& panel, const std::string& name);
    static void tap(eng::Input& input, eng::GameObject& button);
    // The panel waiting for a choice, if any (the advert first: it covers everything).
    static eng::GameObject* choicePanel(eng::World& world, game::GameManager& gm);
    void choose(eng::World& world, eng::Input& input, game::GameManager& gm, eng::GameObject& panel);
    // Before the first run of a scene: maybe taps one of the menu's panel buttons. True when it tapped.
    bool tourMenu(eng::World& world, eng::Input& input);

    int waited_ = 0;       // frames the menu has been up
    bool down_ = false;    // the bot's finger is on the screen
    eng::Vec2 finger_{0};  // where it is, pixels
    int sceneLoads_ = -1;  // the scene the finger went down in
    eng::Random choices_;  // the bot's own draws: which button, how long it reads
    eng::Ref<eng::GameObject> choosingOn_;  // the panel it is reading
    int readFrames_ = 0;   // frames left before it taps
    bool lettingTimerChoose_ = false;  // on the reaction panel: waits for the countdown
    bool toured_ = false;  // this scene's menu tour is decided
};

}  // namespace app

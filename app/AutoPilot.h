#pragma once
// The bot of --autoplay: plays the game through the same input a player gives.
// It waits for the main menu, puts a finger on the touch area to start the run
// and then steers by dragging that finger toward the place BotPlanner picks from
// what the cakes will touch ahead. A skill below 1 blunts it as a casual player
// is blunt: it looks less far, reacts late and wanders off its line. Where the game asks for a choice
// (the cake set popup, the customer's reaction, the reward, the fail screen, an
// advert's close button) it waits as a player reads, then taps one of the buttons
// that can be pressed, drawn from its own seeded generator so the game's own
// random draws are not disturbed.
//
// On the menu it now and then runs errands first, as a player spends between
// runs: it opens the shop and buys the items it can afford (and sometimes one for
// a video), opens the upgrades and buys a level-up, then closes the panel. A
// panel the game opens by itself (the shop on some levels) is used the same way.
// These draws come from a generator of their own, so the run's choices stay put.
// random draws are not disturbed. Now and then, before a run after the first, it opens one of
// the menu's gift and settings panels and uses it the same way until it closes.
//
// At the splash it reads the terms and accepts them (never the privacy link,
// which leaves the game), and it answers the consent form with one of its two
// buttons, as a player would.
#include <cstdint>
#include <string>
#include <vector>

#include "app/BotPlanner.h"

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
    // skill: 1 plays as well as it can, 0 like a distracted beginner.
    explicit AutoPilot(std::uint64_t seed = 1, float skill = 1)
        : choices_(seed), blunder_(seed ^ 0x5eedb0bULL), errands_(seed ^ 0x5eed5a1eULL), skill_(skill) {}

    void beginFrame(eng::World& world) override;

    // What the bot sees of the run: the stack's cakes and the trigger volumes ahead.
    static BotView look(eng::World& world, const game::PlayerMovement& runner);
    // Where the bot wants the runner across the track now.
    float chooseLane(eng::World& world, const game::PlayerMovement& runner);

private:
    void steer(eng::World& world, eng::Input& input, const game::PlayerMovement& runner);
    static void tapButton(eng::Input& input, eng::Transform& panel, const std::string& name);
    static void tap(eng::Input& input, eng::GameObject& button);
    // The panel waiting for a choice, if any (the advert first: it covers everything).
    eng::GameObject* choicePanel(eng::World& world, game::GameManager& gm);
    void choose(eng::World& world, eng::Input& input, game::GameManager& gm, eng::GameObject& panel);
    // The terms panel and the consent form: true while one of them is up.
    bool passSplash(eng::World& world, eng::Input& input);
    // Reads `panel` for a while, then taps one of `buttons` (a random one). True when it tapped.
    bool readThenTap(eng::Input& input, eng::GameObject& panel, const std::vector<eng::GameObject*>& buttons);
    // The menu's shop and upgrades: true while the bot is busy with them this frame.
    bool runErrands(eng::World& world, eng::Input& input, game::GameManager& gm);
    // Paces the taps in an open panel: false while the bot reads, and once it has
    // tapped enough (it closes the panel then).
    bool readyToTap(eng::Input& input, eng::GameObject& panel);
    void useShop(eng::Input& input, eng::GameObject& panel);
    void useUpgrades(eng::Input& input, eng::GameObject& panel);
    // Before the first run of a scene: maybe taps one of the menu's panel buttons. True when it tapped.
    bool tourMenu(eng::World& world, eng::Input& input);

    int waited_ = 0;       // frames the menu has been up
    bool down_ = false;    // the bot's finger is on the screen
    eng::Vec2 finger_{0};  // where it is, pixels
    int sceneLoads_ = -1;  // the scene the finger went down in
    eng::Random choices_;  // the bot's own draws: which button, how long it reads
    eng::Ref<eng::GameObject> choosingOn_;  // the panel it is reading
    eng::Ref<eng::GameObject> adPanel_;     // the advert overlay's panel, found once
    int readFrames_ = 0;   // frames left before it taps
    bool lettingTimerChoose_ = false;  // on the reaction panel: waits for the countdown
    eng::Random blunder_;  // the blunt bot's own draws: noise and reaction times
    eng::Random errands_;  // the menu errands' draws
    float skill_ = 1;      // 0..1
    float target_ = 0;     // lateral place it steers to
    float wander_ = 0;     // off-line error of a blunt bot, units
    int rethinkIn_ = 0;    // frames until a blunt bot looks again
    bool planned_ = false;            // this menu's errands are drawn
    bool wantShop_ = false, wantUpgrades_ = false;
    bool triedVideo_ = false;         // one video purchase per panel visit at most
    int errandWait_ = 0;              // frames before the next tap in a panel
    int errandTaps_ = 0;              // taps in the open panel; a few at most, then it closes
    bool toured_ = false;  // this scene's menu tour is decided
};

}  // namespace app

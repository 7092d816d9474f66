#pragma once
// A runner reached through an inactive game manager, as the camera rigs find
// it in the game scene, and a stack for its cakes.
#include "engine/core/World.h"
#include "game/cakes/CupReference.h"
#include "game/flow/GameManager.h"
#include "game/runner/PlayerMovement.h"

namespace cameratest {

struct RunnerRig {
    eng::World world;
    game::PlayerMovement* runner = nullptr;
    game::CupReference* stack = nullptr;

    RunnerRig() {
        world.makeCurrent();
        game::GameManager::ResetStatics();
        eng::GameObject& hub = world.createObject("GameManager");
        hub.setActive(false);
        auto& manager = hub.addComponent<game::GameManager>();
        eng::GameObject& player = world.createObject("Player");
        player.setActive(false);  // placed by the tests, not run
        runner = &player.addComponent<game::PlayerMovement>();
        runner->RampWidth = 2;
        stack = &world.createObject("CakeStack").addComponent<game::CupReference>();
        runner->CakeRef = stack;
        manager.Player = runner;
    }
    ~RunnerRig() { game::GameManager::ResetStatics(); }
};

}  // namespace cameratest

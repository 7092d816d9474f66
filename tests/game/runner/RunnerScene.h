#pragma once
// A small run built in code: the runner (speed 5, track half width 1.5, turn
// speed 50, turn angle 30) with its moving camera, the stack with a main cake
// under the runner, and the touch statics driven by the test. Frames are 1/60 s,
// so every six frames hold five physics steps of 0.02 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/cakes/CupProperties.h"
#include "game/cakes/CupReference.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProperties.h"
#include "game/runner/FixedTouchField.h"
#include "game/runner/PlayerMovement.h"
#include "game/services/Fakes.h"

namespace runnertest {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kSpeed = 5;
inline constexpr float kWidth = 1.5f;

class RunnerFixture : public ::testing::Test {
protected:
    game::testing::ServiceFakes fakes;
    eng::World world;
    eng::Device* device = nullptr;
    eng::Input* input = nullptr;
    game::PlayerMovement* player = nullptr;
    game::CupReference* stack = nullptr;
    eng::Transform* mainCake = nullptr;
    eng::BoxCollider* mainCollider = nullptr;
    eng::Transform* cakeThings = nullptr;
    eng::GameObject* camera = nullptr;

    void SetUp() override {
        game::GameData::ResetRunState();
        game::FixedTouchField::ResetStatics();
        game::GameManager::ResetStatics();
        device = &world.addSystem<eng::Device>(*eng::Device::profile("high"));
        input = &world.addSystem<eng::Input>();

        eng::GameObject& runner = world.createObject("Runner");
        player = &runner.addComponent<game::PlayerMovement>();
        player->ForwordSpeed = kSpeed;
        player->RampWidth = kWidth;
        camera = &world.createObject("MovingCamera");
        player->MovingCamera = camera;

        eng::GameObject& cake = world.createObject("MainCake", &runner.transform());
        cake.tag = "Player";
        mainCollider = &cake.addComponent<eng::BoxCollider>();
        mainCollider->isTrigger = true;
        auto& cakeProperty = cake.addComponent<game::CupProperties>();
        cakeProperty.colider = mainCollider;
        mainCake = &cake.transform();

        cakeThings = &world.createObject("CakeThings").transform();
        stack = &world.createObject("Stack").addComponent<game::CupReference>();
        stack->MainCake = mainCake;
        stack->mainCakeProperty = cakeProperty;
        stack->CakeThings = cakeThings;
        player->CakeRef = stack;
    }
    void TearDown() override {
        game::FixedTouchField::ResetStatics();
        game::GameManager::ResetStatics();
        game::GameData::ResetRunState();
    }

    // The level start pose, then the first touch.
    void startRun() {
        player->Reset();
        player->OnStartMove();
    }
    // A finger on the touch area that moved `fraction` of the screen width this frame.
    void drag(float fraction, bool pressed = true) {
        game::FixedTouchField::TouchDist = {fraction * static_cast<float>(input->screenWidth()), 0};
        game::FixedTouchField::Pressed = pressed;
    }
    void release() { drag(0, false); }
    void frame() { world.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    eng::Vec3 position() const { return player->transform().position(); }
    void placeAt(const eng::Vec3& p) { player->transform().setPosition(p); }

    // A cake joined at the front of the stack, as the stack holds it.
    game::CupProperties& joinCake(const std::string& name) {
        eng::GameObject& o = world.createObject(name, cakeThings);
        o.tag = "Player";
        auto& collider = o.addComponent<eng::BoxCollider>();
        collider.isTrigger = true;
        auto& cake = o.addComponent<game::CupProperties>();
        cake.colider = collider;
        stack->AllObjsToFollow.emplace_back(&cake);
        return cake;
    }

    // A GameManager the runner can fail the level through, with one level starting
    // at the origin. Both stay inactive, so they load and show nothing.
    game::GameManager& makeManager() {
        eng::GameObject& levelObject = world.createObject("L1");
        levelObject.setActive(false);
        auto& level = levelObject.addComponent<game::LevelProperties>();
        level.StartingPosition = &world.createObject("Start", &levelObject.transform()).transform();
        eng::GameObject& o = world.createObject("GameManager");
        o.setActive(false);
        auto& manager = o.addComponent<game::GameManager>();
        manager.Player = player;
        manager.Levels.emplace_back(&level);
        return manager;
    }
};

}  // namespace runnertest

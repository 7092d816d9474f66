#pragma once
// A quiet GameManager for the power-up and progress tests: its object stays
// inactive, so the level flow never runs, while GameManager::Instance() still
// finds it and the keys go through its store. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/services/Fakes.h"

namespace unlocktest {

inline constexpr float kFrame = 1.0f / 60;

class QuietManager : public ::testing::Test {
protected:
    game::testing::ServiceFakes fakes;
    eng::World world;
    game::GameManager* manager = nullptr;

    void SetUp() override {
        world.makeCurrent();
        game::GameData::ResetRunState();
        game::GameManager::ResetStatics();
        eng::GameObject& hub = world.createObject("GameManager");
        hub.setActive(false);
        manager = &hub.addComponent<game::GameManager>();
    }
    void TearDown() override {
        game::GameManager::ResetStatics();
        game::GameData::ResetRunState();
    }
};

}  // namespace unlocktest

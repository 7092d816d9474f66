#include "game/hazards/Rotator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kFrame = 0.02f;  // frames as long as the physics step, so every increment is the same

struct RotatorScene : ::testing::Test {
    std::vector<std::string> lines;
    eng::log::Sink previous = eng::log::setSink([this](eng::log::Level, std::string_view l) { lines.emplace_back(l); });
    eng::World world;
    eng::GameObject* section = nullptr;
    eng::Transform* marker = nullptr;
    game::Rotator* rotator = nullptr;

    RotatorScene() {
        world.requireSystem<eng::Physics>();
        eng::GameObject& plate = world.createUnderConstruction("Plate", nullptr);
        plate.addComponent<eng::BoxCollider>().isTrigger = true;
        rotator = &plate.addComponent<game::Rotator>();
        section = &world.createObject("Section");
        section->transform().setPosition({3, 2, 9});
        section->transform().setEulerAngles({0, 0, 75});
        marker = &world.createObject("Marker").transform();
        marker->setPosition({0, 0, 9});
        marker->setEulerAngles({0, 30, 0});
        rotator->Path = section;
        rotator->m_transform = marker;
        rotator->Duration = 0.5f;
        world.finishConstruction(plate);
        world.step(kFrame);
    }
    ~RotatorScene() override { eng::log::setSink(previous); }

    // A body with the tag steps onto the plate.
    void arrive(const std::string& tag) {
        eng::GameObject& body = world.createObject("Cake");
        body.tag = tag;
        body.transform().setPosition({0, 0, -3});
        body.addComponent<eng::BoxCollider>().isTrigger = true;
        body.addComponent<eng::Rigidbody>().isKinematic = true;
        world.step(kFrame);
        body.transform().setPosition({0, 0, 0});
    }
    // The move writes one "Rotation: " line when it ends.
    int finishedMoves() const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Rotation: ", 0) == 0;
        }));
    }
    float distanceToMarker() const { return glm::length(section->transform().position() - marker->position()); }
};

TEST_F(RotatorScene, FinishesOnTheMarkerOnTheFrameItsTimeIsReached) {
    arrive("Player");
    world.step(kFrame);  // the body enters in this frame's physics step and the move takes its first step
    ASSERT_NE(section->transform().position(), eng::Vec3(3, 2, 9)) << "the first step is taken";
    // 0.5 s in steps of 0.02 s: 25 steps, the first in the frame of the entry.
    for (int i = 2; i < 25; ++i) world.step(kFrame);
    EXPECT_EQ(finishedMoves(), 0);
    EXPECT_GT(distanceToMarker(), 0.05f) << "one step short";
    world.step(kFrame);
    EXPECT_EQ(finishedMoves(), 1);
    EXPECT_LT(distanceToMarker(), 1e-4f);
    // It turned to the marker's own rotation.
    const eng::Quat q = section->transform().rotation(), target = marker->rotation();
    EXPECT_GT(std::abs(glm::dot(q, target)), 1 - 1e-6f);
    const eng::Vec3 arrivedAt = section->transform().position();
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    EXPECT_EQ(finishedMoves(), 1) << "the move has ended";
    EXPECT_EQ(section->transform().position(), arrivedAt);
}

TEST_F(RotatorScene, OnlyABodyWithItsTagSetsItOff) {
    arrive("Untagged");
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    EXPECT_EQ(finishedMoves(), 0);
    EXPECT_EQ(section->transform().position(), eng::Vec3(3, 2, 9));
}

}  // namespace

#pragma once
// A bare world with physics for the track props: a prop with a trigger volume,
// and bodies tagged like the stack's cakes that slide through it along +z.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/GameData.h"

namespace propstest {

constexpr float kFrame = 1.0f / 60;

struct PropScene : ::testing::Test {
    eng::World world;

    PropScene() {
        world.makeCurrent();
        world.requireSystem<eng::Physics>();
        game::GameData::ResetRunState();
    }
    ~PropScene() override { game::GameData::ResetRunState(); }

    // A prop at z = 5 with a 2 x 2 x 1 trigger volume, switched on once its component is added.
    template <class Prop>
    Prop& prop(const std::string& name = "Prop") {
        eng::GameObject& object = world.createObject(name);
        object.setActive(false);
        object.transform().setPosition({0, 0, 5});
        auto& volume = object.addComponent<eng::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {2, 2, 1};
        Prop& component = object.addComponent<Prop>();
        object.setActive(true);
        return component;
    }

    eng::GameObject& body(const std::string& tag, float z) {
        eng::GameObject& b = world.createObject(tag + "Body");
        b.tag = tag;
        b.transform().setPosition({0, 0, z});
        b.addComponent<eng::BoxCollider>().isTrigger = true;
        b.addComponent<eng::Rigidbody>().isKinematic = true;
        return b;
    }

    // Moves the bodies together along +z in 0.25 steps through z = 10, one frame a step.
    void slide(const std::vector<eng::GameObject*>& bodies) {
        for (int step = 0; step < 40; ++step) {
            for (eng::GameObject* b : bodies) {
                const eng::Vec3 at = b->transform().position();
                b->transform().setPosition({at.x, at.y, at.z + 0.25f});
            }
            world.step(kFrame);
        }
    }
};

}  // namespace propstest

/*
 * Builds a small track with a swinging figure, a bat, a button and two particle effects, then
 * checks the idle swing and what a press sets off. A press is a tagged kinematic body overlapping
 * the root's trigger for one step. From there the button sinks, the bat strikes, the figure
 * vanishes, the effects play and items land on the track. The tests follow that chain by running
 * the world to moments between its stages.
 */
#include "game/hazards/UnicornHit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// A power of two, so frame times add up without rounding: 0.25 s is exactly 16 frames.
constexpr float kFrame = 1.0f / 64;

struct UnicornScene : ::testing::Test {
    eng::World world;
    eng::Transform* track = nullptr;
    game::UnicornHit* unicorn = nullptr;
    eng::Transform *pivot = nullptr, *bat = nullptr, *cap = nullptr;
    eng::ParticleSystem *confetti = nullptr, *bang = nullptr;
    eng::GameObject* sweet = nullptr;  // the template of the dropped items

    UnicornScene() {
        world.requireSystem<eng::Physics>();
        world.requireSystem<eng::ParticleSimulation>();
        track = &world.createObject("Track").transform();
        sweet = &world.createObject("Sweet");
        // The template is inactive, yet the dropped copies are expected to be active, so the drop
        // itself has to switch them on.
        sweet->setActive(false);
        eng::GameObject& root = world.createUnderConstruction("Unicorn", track);
        root.transform().setLocalPosition({0.5f, 0, 20});
        root.addComponent<eng::BoxCollider>().isTrigger = true;
        unicorn = &root.addComponent<game::UnicornHit>();
        pivot = &world.createObject("Pivot", &root.transform()).transform();
        pivot->setLocalPosition({0, 4, 4});
        world.createObject("Figure", pivot).transform().setLocalPosition({0, -1.7f, 0});
        auto particle = [&](const char* name) {
            // The effects start as children of the pivot, which gets hidden after the strike; they
            // can go on showing only if they are moved out from under it first.
            auto& p = world.createObject(name, pivot).addComponent<eng::ParticleSystem>();
            // With no automatic start, isPlaying can turn true only through a press.
            p.playOnAwake = false;
            p.looping = false;
            p.duration = 0.5f;
            return &p;
        };
        confetti = particle("Confetti");
        bang = particle("Bang");
        bat = &world.createObject("Bat", &root.transform()).transform();
        cap = &world.createObject("Cap", &root.transform()).transform();
        unicorn->RotatingPoint = pivot;
        unicorn->Bat = bat;
        unicorn->BatHitRotation = {0, 0, 100};
        unicorn->BadHitPosition = {1.3f, -1.6f, 0};
        unicorn->InnerButton = cap;
        unicorn->Confetti = confetti;
        unicorn->Bang_Fx = bang;
        unicorn->ItemPrefab = sweet;
        unicorn->ItemsQuantity = 5;
        world.finishConstruction(root);
        world.step(kFrame);
    }

    // A stack cake runs over the button.
    void press() {
        eng::GameObject& cake = world.createObject("Cake");
        cake.tag = "Player";
        cake.transform().setPosition({0.5f, 0, 20});
        cake.addComponent<eng::BoxCollider>().isTrigger = true;
        cake.addComponent<eng::Rigidbody>().isKinematic = true;
        world.step(kFrame);
        // Removing the cake lets the next press count as a new entry into the trigger instead of a
        // continued overlap.
        world.destroy(cake);
        world.step(kFrame);
    }
    std::vector<eng::Transform*> dropped() const {
        std::vector<eng::Transform*> out;
        // The unicorn is a child of the track too, so items are picked by name; the template
        // itself stands outside the track and is not counted.
        for (eng::Transform* t : track->children())
            if (t->gameObject().name == "Sweet") out.push_back(t);
        return out;
    }
};

TEST_F(UnicornScene, SwingsBetweenMinusAndPlusFifteenDegreesAFullSwingEveryTwoSeconds) {
    auto swing = [&] {
        // Euler angles may be read back as 0 to 360, so 352.5 becomes -7.5 and can be compared
        // with the signed rows.
        const float z = pivot->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    struct Row {
        double at;
        float degrees;
    } rows[] = {{0.25, -7.5f}, {0.5, -15}, {1.0, 0}, {1.5, 15}, {2.5, -15}, {3.5, 15}};
    for (const Row& r : rows) {
        world.runFor(r.at - world.time().time, kFrame);
        EXPECT_NEAR(swing(), r.degrees, 0.6f) << "at " << r.at << " s";
    }
}

TEST_F(UnicornScene, APressBurstsTheFigureAndASecondPressRepeatsTheBurst) {
    press();
    // With the two frames of the press this makes about 0.23 s, just short of the button's 0.25 s.
    world.runFor(0.2, kFrame);
    EXPECT_TRUE(pivot->gameObject().activeSelf()) << "the button is still going down";
    world.runFor(0.45, kFrame);  // button 0.25 s, strike 0.3 s
    EXPECT_NEAR(cap->localPosition().y, -0.4f, 1e-4f);
    EXPECT_EQ(bat->parent(), pivot);
    EXPECT_FALSE(pivot->gameObject().activeSelf()) << "figure and bat vanish";
    EXPECT_TRUE(confetti->isPlaying() && bang->isPlaying());
    EXPECT_EQ(confetti->transform().parent(), &unicorn->transform()) << "the effects outlive the figure";
    world.runFor(0.6, kFrame);
    // Items and unicorn share the track as parent, so their local positions can be compared
    // directly.
    const eng::Vec3 at = unicorn->transform().localPosition();
    ASSERT_EQ(dropped().size(), 5u);
    for (eng::Transform* item : dropped()) {
        const eng::Vec3 p = item->localPosition();
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_EQ(p.y, 0) << "resting on the track";
        EXPECT_LE(std::abs(p.x - at.x), 1.5f);
        EXPECT_LE(std::abs(p.z - at.z), 4.5f);
        EXPECT_EQ(item->localScale(), eng::Vec3(1));
    }

    confetti->stop();  // the burst has played out
    press();
    world.runFor(1.0, kFrame);
    // The first five stay on the track and are counted again, hence ten.
    EXPECT_EQ(dropped().size(), 10u) << "another five";
    EXPECT_TRUE(confetti->isPlaying()) << "the burst plays again";
}

}  // namespace

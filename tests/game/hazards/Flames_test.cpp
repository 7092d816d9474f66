/*
 * Checks what a flame jet does to a stack of cakes: Play shows the fire at once but enables the
 * trigger volume only a second later, and a cake inside the enabled volume is burnt and knocked
 * off with those behind it. The scene adds one jet to the shared stack scene and gives the runner
 * a body for the trigger contacts. Tests join filled cakes, light the jet, wait, and then dip a
 * chosen cake into the volume.
 */
#include "game/hazards/Flames.h"

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/game/cakes/StackScene.h"

namespace {

using game::CupProperties;
using game::ObjectType;

constexpr eng::Vec3 kFlameAt{4, 0.5f, 30};  // clear of the stack and the loose cakes

// The stack scene with one flame jet beside it, out.
struct FlameScene : stacktest::StackScene {
    game::Flames* flame = nullptr;
    eng::BoxCollider* volume = nullptr;
    eng::ParticleSystem* particle = nullptr;

    FlameScene() {
        world.requireSystem<eng::Physics>();
        build();
        // As in the game, the runner's body carries the main cake into trigger volumes.
        auto& body = player->gameObject().addComponent<eng::Rigidbody>();
        // Kinematic and without gravity, the body is not moved by physics, so cakes stay where the
        // test puts them.
        body.isKinematic = true;
        body.useGravity = false;
        eng::GameObject& jet = world.createUnderConstruction("Flame", nullptr);
        jet.transform().setPosition(kFlameAt);
        volume = &jet.addComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {1, 1, 1};
        // The volume starts disabled, so whatever enables it later is the flame's doing.
        volume->setEnabled(false);
        eng::GameObject& fx = world.createUnderConstruction("Fire", &jet.transform());
        particle = &fx.addComponent<eng::ParticleSystem>();
        particle->playOnAwake = false;
        flame = &jet.addComponent<game::Flames>();
        flame->flameParticle = particle;
        flame->boxCollider = volume;
        world.finishConstruction(fx);
        world.finishConstruction(jet);
        frame();
    }

    // Joins n cakes, every cake filled so that a flame shows on it.
    void joinFilled(int n) {
        join(n);
        mainCake->isFilled = true;
        // Fills every loose cake, including those that were not joined.
        for (CupProperties* cake : loose) cake->isFilled = true;
    }

    // The cake steps into the flame for a few physics steps, then out again.
    void dip(CupProperties& cake) {
        // The cake is placed straight into the flame and back. The three frames inside give
        // physics time to report the contact, and the three after it let the results settle before
        // the caller checks them.
        const eng::Vec3 was = cake.transform().position();
        cake.transform().setPosition(kFlameAt);
        frames(3);
        cake.transform().setPosition(was);
        frames(3);
    }
    static bool burnt(const CupProperties& cake) { return stacktest::shown(cake, &game::CupType::Baked, ObjectType::Bad); }
};

// Inheriting the scene gives each TEST_F a newly built one, while the table test below creates its
// own FlameScene for each row.
class FlamesTest : public ::testing::Test, protected FlameScene {};

TEST_F(FlamesTest, ACakeTouchingAFlameInItsFirstSecondIsUnharmedAfterwardsItBurns) {
    joinFilled(3);
    flame->Play();
    EXPECT_TRUE(particle->isPlaying());
    // The dip begins at 0.8 s and leaves the flame a few frames later, before the volume is
    // enabled.
    runFor(0.8f);
    dip(*loose[2]);
    EXPECT_EQ(onStack(), firstLoose(3)) << "the volume is not burning yet";
    EXPECT_FALSE(burnt(*loose[2]));

    runFor(0.2f);  // a second after Play
    EXPECT_TRUE(volume->enabled());
    dip(*loose[2]);
    EXPECT_EQ(onStack(), firstLoose(2));
    EXPECT_TRUE(burnt(*loose[2]));
}

TEST(Flames, KnocksOffTheTouchedCakeAndEveryLaterOneAndBurnsOnlyTheTouchedOne) {
    struct Row {
        int touched;  // index of the joined cake, -1 the main cake
        int left;     // joined cakes still on the stack
    } rows[] = {{0, 0}, {1, 1}, {3, 3}, {-1, 4}};
    // With four cakes joined, touching index 1 takes off 1, 2 and 3 and leaves one. Touching the
    // main cake takes off none, so all four remain although it burns.
    for (const Row& row : rows) {
        SCOPED_TRACE("touched " + std::to_string(row.touched));
        // A new scene per row, because a dip changes the stack for good.
        FlameScene s;
        s.joinFilled(4);
        s.flame->Play();
        s.runFor(1.1f);
        CupProperties& touched = row.touched < 0 ? *s.mainCake : *s.loose[static_cast<std::size_t>(row.touched)];
        // The pointers are gathered before the dip, while the order is known: touching index 3
        // gives just that cake, and the main cake's row gives an empty list.
        const std::vector<CupProperties*> knocked(s.loose.begin() + row.left, s.loose.begin() + 4);
        s.dip(touched);
        EXPECT_EQ(s.onStack(), s.firstLoose(row.left));
        for (CupProperties* cake : knocked) {
            EXPECT_EQ(cake->gameObject().tag, "Untagged");
            EXPECT_EQ(cake->pickableCake->PickType, game::PickableCupType::IncreaseMold) << "collectable again";
        }
        EXPECT_TRUE(FlameScene::burnt(touched));
        // The main cake keeps its tag even in the row where it is the one burnt.
        EXPECT_EQ(s.mainCake->gameObject().tag, "Player");
        for (CupProperties* cake : s.loose) {
            if (cake != &touched) {
                EXPECT_FALSE(FlameScene::burnt(*cake)) << cake->name();
            }
        }
        if (&touched != s.mainCake) {
            EXPECT_FALSE(FlameScene::burnt(*s.mainCake));
        }
    }
}

TEST_F(FlamesTest, StopPutsTheFlameOutAtOnceButAnEarlierPlayStillLightsTheVolume) {
    join(1);
    flame->Play();
    runFor(0.5f);
    flame->Stop();
    EXPECT_FALSE(particle->isPlaying());
    EXPECT_FALSE(volume->enabled());
    // Brings the time to 1.1 s after Play, past the one-second delay.
    runFor(0.6f);
    EXPECT_TRUE(volume->enabled()) << "the pending enabling of the first Play was not cancelled";
}

}  // namespace

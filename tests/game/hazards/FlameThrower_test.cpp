/*
 * Checks the timing of a machine with three flame jets, whose outer pair and middle jet are lit in
 * alternating phases. The fixture wires real jets to the thrower, each with a disabled trigger box
 * and a silent particle system, then advances the world in fixed steps. jetStates() condenses
 * particles and boxes into three letters, so a whole phase can be compared as one string.
 */
#include "game/hazards/FlameThrower.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/hazards/Flames.h"

namespace {

constexpr float kFrame = 1.0f / 64;  // whole phases are whole numbers of frames

struct ThrowerScene : ::testing::Test {
    eng::World world;
    game::FlameThrower* thrower = nullptr;
    game::Flames* jets[3] = {};  // left, middle, right

    ThrowerScene() {
        eng::GameObject& machine = world.createUnderConstruction("FlameThrower", nullptr);
        thrower = &machine.addComponent<game::FlameThrower>();
        // Each phase lasts 2 s, so a full cycle takes 4 s: the side jets light at 0 and 4, the
        // middle one at 2.
        thrower->TimeBtwFlames = 2;
        const char* names[] = {"Left", "Middle", "Right"};
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& jet = world.createUnderConstruction(names[i], &machine.transform());
            auto& box = jet.addComponent<eng::BoxCollider>();
            box.isTrigger = true;
            box.setEnabled(false);
            auto& fx = jet.addComponent<eng::ParticleSystem>();
            fx.playOnAwake = false;
            jets[i] = &jet.addComponent<game::Flames>();
            jets[i]->boxCollider = &box;
            jets[i]->flameParticle = &fx;
            world.finishConstruction(jet);
        }
        // The jets are assigned before the machine's construction is finished, so its loop has all
        // three from the start.
        thrower->leftFlame = jets[0];
        thrower->middleFlame = jets[1];
        thrower->rightFlame = jets[2];
        world.finishConstruction(machine);
    }

    // Each jet as a letter: '-' out, 'l' lit, 'B' lit and burning.
    std::string jetStates() const {
        std::string out;
        for (const game::Flames* jet : jets)
            out += !jet->flameParticle->isPlaying() ? '-' : jet->boxCollider->enabled() ? 'B' : 'l';
        return out;
    }
    void runTo(double t) {
        while (world.time().time + 1e-9 < t) world.step(kFrame);
    }
};

TEST_F(ThrowerScene, SideJetsAndMiddleJetTakeTurnsAndBurnFromASecondAfterLighting) {
    // Times are picked on either side of the one-second delay: the middle jet lights at 2, is
    // merely lit at 2.5 and burns by 3.25.
    struct Row {
        double at;
        const char* jets;  // left, middle, right
    } rows[] = {
        {0.5, "l-l"},  {1.25, "B-B"}, {1.95, "B-B"},  // phase A
        {2.5, "-l-"},  {3.25, "-B-"},                 // phase B
        {4.5, "l-l"},  {5.25, "B-B"},                 // phase A again
    };
    for (const Row& row : rows) {
        runTo(row.at);
        EXPECT_EQ(jetStates(), row.jets) << "at " << row.at << " s";
    }
}

TEST_F(ThrowerScene, StartFlamingRunsASecondLoopBesideTheFirst) {
    runTo(1);
    // From here the two loops interleave: the first changes phase at 2 and 4, the second at 3 and
    // 5.
    thrower->StartFlaming();  // its phase A starts now, a second after the first loop's
    EXPECT_NEAR(jets[0]->litSince(), 1, 1e-6) << "the side jets are lit again at once";
    runTo(2.5);
    EXPECT_EQ(jetStates(), "-l-") << "the first loop's phase B";
    runTo(3.5);
    EXPECT_NEAR(jets[1]->litSince(), 3, 1e-6) << "the second loop lights the middle jet again";
    runTo(5.5);
    EXPECT_NEAR(jets[0]->litSince(), 5, 1e-6) << "and the side jets again, a second after the first loop did";
    // The side jets were relit only half a second ago, yet they burn, because the first loop's
    // lighting at 4 has already had its second.
    EXPECT_EQ(jetStates(), "B-B");
}

}  // namespace

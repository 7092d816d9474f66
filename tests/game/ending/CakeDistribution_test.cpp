#include "game/ending/CakeDistribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/ending/EndingScene.h"

namespace endingtest {
namespace {

using game::CakeDistribution;

// Delivers the stack along the ramp row as the walk does: each ramp before the
// last takes the front cake; the last takes cakes until its trigger closes.
void walkPastRamps(EndingScene& s) {
    for (int i = 0; i < s.rampCount; ++i) {
        s.deliver(i);
        if (s.ramps[static_cast<std::size_t>(i)]->isMainCake) return;  // the level ends here
        while (i == s.rampCount - 1 && s.rampOpen(i)) s.deliver(i);
    }
}

struct StackCase {
    int joined;             // cakes besides the main cake
    int piled;              // cakes on the delivery pile
    int mainCakeRamp;       // ramp that takes the main cake
};

TEST_F(EndingFixture, RampsTakeFrontCakesPileTheRestAndTheLastCustomerTakesTheMainCake) {
    const std::vector<StackCase> cases{{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {4, 2, 2}};
    for (const StackCase& c : cases) {
        EndingScene s;
        s.buildEnding();
        s.join(c.joined);
        for (CupProperties* cake : s.onStack()) s.bake(*cake);
        s.bake(*s.mainCake);  // a bad main cake would be thrown away
        const std::vector<CupProperties*> joined = s.onStack();  // back = front cake
        walkPastRamps(s);
        s.runFor(0.6f);
        SCOPED_TRACE("joined " + std::to_string(c.joined));

        // Ramp i before the main cake's took the i-th cake from the front.
        for (int i = 0; i < c.mainCakeRamp && i < s.rampCount - 1; ++i) {
            CupProperties* taken = joined[joined.size() - 1 - static_cast<std::size_t>(i)];
            EXPECT_EQ(taken->transform().parent(), s.ramps[static_cast<std::size_t>(i)]->ramp.DeliveryCakePos.get());
            EXPECT_EQ(taken->gameObject().tag, "Untagged");
            EXPECT_FALSE(s.rampOpen(i));
            EXPECT_EQ(s.customerState(i), "Catch");
            EXPECT_GE(s.ramps[static_cast<std::size_t>(i)]->cash, 50);
            EXPECT_LT(s.ramps[static_cast<std::size_t>(i)]->cash, 150);
        }
        // The pile: the cakes left when the runner reached the last ramp, each 0.5 higher.
        const eng::Vec3 base = s.ending->stackPos->position();
        for (int p = 0; p < c.piled; ++p) {
            CupProperties* piled = joined[joined.size() - 1 - static_cast<std::size_t>(s.rampCount - 1 + p)];
            EXPECT_NEAR(piled->transform().position().y - base.y, 0.5f * static_cast<float>(p), 1e-3f) << p;
            EXPECT_NEAR(piled->transform().position().x, base.x, 1e-3f);
        }
        CakeDistribution& receiver = *s.ramps[static_cast<std::size_t>(c.mainCakeRamp)];
        EXPECT_TRUE(receiver.isMainCake);
        EXPECT_TRUE(s.player->TempStop);
        EXPECT_EQ(s.mainCake->transform().parent(), receiver.ramp.DeliveryCakePos.get());
        EXPECT_NEAR(eng::math::distance(s.mainCake->transform().position(), receiver.ramp.DeliveryCakePos->position()), 0,
                    1e-3f);
        EXPECT_FALSE(s.rampOpen(c.mainCakeRamp));
        EXPECT_TRUE(s.stack->AllObjsToFollow.empty());
        // The last customer does not catch: it reacts to the main cake instead.
        EXPECT_NE(s.customerState(s.rampCount - 1), "Catch");
    }
}

TEST_F(EndingFixture, MainCakeBeforeTheLastRampEndsTheLevelOnTheNextFrameWithoutThePanel) {
    for (bool failed : {false, true}) {
        EndingScene s;
        s.buildEnding();
        s.bake(*s.mainCake);
        s.manager->canLvlFailed = failed;
        s.deliver(0);
        s.runFor(0.5f);  // the cake reaches the ramp on this frame
        ASSERT_TRUE(s.ramps[0]->isMainCake);
        s.frame();
        s.frame();
        EXPECT_EQ(s.endings(), (std::vector<std::string>{failed ? "Fail BeforeAnim" : "Complete"})) << failed;
        EXPECT_TRUE(s.player->canForceStop);
        s.runFor(1.9f);  // a failed level reloads the scene at 2 s
        EXPECT_FALSE(s.panel->gameObject().activeSelf());
        EXPECT_FALSE(s.customerCamera->activeSelf());
    }
}

TEST_F(EndingFixture, LevelEndsOnlyAfterTheMainCakeArrives) {
    buildEnding();
    bake(*mainCake);
    deliver(0);
    runFor(0.4f);
    EXPECT_TRUE(endings().empty());
    runFor(0.2f);
    EXPECT_EQ(endings(), (std::vector<std::string>{"Complete"}));
}

TEST_F(EndingFixture, BadCakeShowsALossAndIsThrownToTheSplat) {
    buildEnding();
    join(2);
    CupProperties& good = *onStack()[0];
    bake(good);  // the second from the front; the front cake stays unbaked (spoiled)
    CupProperties& bad = deliver(0);
    CupProperties& kept = deliver(1);
    ASSERT_EQ(&kept, &good);
    CakeDistribution& thrower = *ramps[0];
    EXPECT_TRUE(thrower.isBadCake);
    EXPECT_EQ(thrower.type, int(game::ObjectType::Bad));
    EXPECT_LE(thrower.cash, -50);
    EXPECT_GE(thrower.cash, -149);
    EXPECT_EQ(ramps[1]->type, int(game::ObjectType::Good));
    EXPECT_FALSE(ramps[1]->isBadCake);

    runFor(0.55f);  // arrived; the throw has begun
    EXPECT_FALSE(thrower.cakeSplat->activeSelf());
    runFor(0.55f);
    EXPECT_TRUE(thrower.cakeSplat->activeSelf());
    EXPECT_FALSE(bad.gameObject().activeSelf());
    EXPECT_NEAR(eng::math::distance(bad.transform().position(), thrower.ThrowPoint->position()), 0, 1e-3f);
    EXPECT_EQ(bad.transform().parent(), nullptr);
    // The good cake stays on its ramp.
    EXPECT_TRUE(kept.gameObject().activeSelf());
    EXPECT_EQ(kept.transform().parent(), ramps[1]->ramp.DeliveryCakePos.get());
    EXPECT_FALSE(ramps[1]->cakeSplat->activeSelf());
}

TEST_F(EndingFixture, CashDrawsStayWithinTheirRanges) {
    // Many draws of both kinds: good in [50, 150), bad in [-149, -50].
    int goodMin = 1000, goodMax = -1000, badMin = 1000, badMax = -1000;
    for (int run = 0; run < 40; ++run) {
        EndingScene s;
        s.world.random().setSeed(static_cast<std::uint64_t>(run) + 1);
        s.buildEnding();
        s.join(2);
        s.bake(*s.onStack()[0]);
        s.deliver(0);  // unbaked front cake: bad
        s.deliver(1);  // baked: good
        badMin = std::min(badMin, s.ramps[0]->cash);
        badMax = std::max(badMax, s.ramps[0]->cash);
        goodMin = std::min(goodMin, s.ramps[1]->cash);
        goodMax = std::max(goodMax, s.ramps[1]->cash);
    }
    EXPECT_GE(goodMin, 50);
    EXPECT_LT(goodMax, 150);
    EXPECT_GE(badMin, -149);
    EXPECT_LE(badMax, -50);
}

TEST_F(EndingFixture, BodyWithoutThePlayerTagOnlyVibrates) {
    buildEnding();
    join(1);
    CupProperties& loose = *this->loose[3];  // never joined: "Untagged"
    const std::vector<int> joining = vibrations();
    ramps[0]->onTriggerEnter(*loose.colider);
    const std::vector<int> after = vibrations();
    EXPECT_EQ(std::vector<int>(after.begin() + static_cast<long>(joining.size()), after.end()),
              (std::vector<int>{50}));
    EXPECT_TRUE(rampOpen(0));
    EXPECT_EQ(ramps[0]->cash, 0);
    EXPECT_EQ(onStack().size(), 1u);
    deliver(0);
    EXPECT_EQ(vibrations().size(), joining.size() + 2);
    EXPECT_FALSE(rampOpen(0));
}

TEST_F(EndingFixture, RampFlashesWhiteAndBackToItsColour) {
    buildEnding();
    join(1);
    CakeDistribution& ramp = *ramps[0];
    const eng::Color rest(0.2f, 0.4f, 0.6f, 1);
    EXPECT_EQ(ramp.c, rest);
    deliver(0);
    runFor(0.5f);
    EXPECT_EQ(ramp.ramp.rampMaterial->material().color(), eng::Color::white());
    runFor(0.55f);
    EXPECT_EQ(ramp.ramp.rampMaterial->material().color(), rest);
    // Only this ramp's surface changed: the authored material is shared by others.
    EXPECT_EQ(ramp.ramp.rampMaterial->sharedMaterial()->color(), rest);
}

TEST_F(EndingFixture, DeliveredCakeShrinksToHalfItsScale) {
    buildEnding();
    join(1);
    CupProperties& cake = frontCake();
    const eng::Vec3 before = cake.transform().localScale();
    deliver(0);
    runFor(1.05f);
    EXPECT_NEAR(cake.transform().localScale().x, before.x * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace endingtest

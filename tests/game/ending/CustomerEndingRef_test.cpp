#include "game/ending/CustomerEndingRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "tests/game/ending/EndingScene.h"

namespace endingtest {
namespace {

using game::CustomerEndingRef;

// The run up to the last customer holding the main cake: one baked cake for each
// ramp before the last, then the main cake (baked unless `badMainCake`).
void reachLastCustomer(EndingScene& s, bool badMainCake) {
    s.join(s.rampCount - 1);
    for (CupProperties* cake : s.onStack()) s.bake(*cake);
    if (!badMainCake) s.bake(*s.mainCake);
    for (int i = 0; i < s.rampCount; ++i) s.deliver(i);
    s.runFor(0.5f);  // the main cake arrives: the reaction phase begins
}

TEST_F(EndingFixture, EndingStartWalksTheRunnerAndPullsTheCameraBack) {
    buildEnding();
    eng::GameObject& gameplay = world.createObject("GamePlayScreen");
    manager->GamePlayScreen = &gameplay;
    player->ForwordSpeed = 10;
    const float startZ = player->transform().position().z;
    ending->OnEndingStart();
    EXPECT_FALSE(gameplay.activeSelf());
    runFor(0.5f);
    EXPECT_NEAR(camera->offset.z, -5, 1e-3f);
    runFor(0.55f);
    EXPECT_NEAR(camera->offset.y, 5, 1e-3f);
    EXPECT_GT(player->transform().position().z, startZ + 1);  // walking since 0.75 s
    runFor(5);
    EXPECT_NEAR(player->transform().position().z, ending->playerPoint->position().z, 1e-2f);
}

TEST_F(EndingFixture, LastCustomerOpensTheHappyOrAngryButtonsAfterTwoSeconds) {
    for (bool failed : {false, true}) {
        EndingScene s;
        s.buildEnding();
        s.manager->canLvlFailed = failed;
        const float handsZ = s.hands->transform().position().z;
        reachLastCustomer(s, false);
        s.frame();
        EXPECT_FALSE(s.player->CanMoveForword);
        EXPECT_TRUE(s.customerCamera->activeSelf());
        EXPECT_EQ(s.hands->transform().parent(), nullptr);
        s.runFor(1.8f);
        EXPECT_NEAR(s.hands->transform().position().z, handsZ - 5, 1e-3f);
        EXPECT_FALSE(s.panel->gameObject().activeSelf());
        s.runFor(0.3f);
        ASSERT_TRUE(s.panel->gameObject().activeSelf()) << failed;
        EXPECT_EQ(s.panel->BadPanel->activeSelf(), failed);
        EXPECT_EQ(s.panel->GoodPanel->activeSelf(), !failed);
        EXPECT_TRUE(s.endings().empty());
    }
}

struct DefaultCase {
    bool failed;
    bool badMainCake;
    const char* reaction;  // the last customer's animator state
    float seconds;         // from the end of the countdown to the level's end
    const char* result;
};

TEST_F(EndingFixture, CountdownEndPicksTheReactionByTheMainCakeAndTheVerdictByTheLevel) {
    const std::vector<DefaultCase> cases{
        {false, false, "dance", 4, "Complete"},
        {true, false, "dance", 4, "Fail FinishAnim"},  // a good cake in a failed ending dances and fails
        {true, true, "Yell", 5, "Fail FinishAnim"},
        {false, true, "Yell", 5, "Complete"},
    };
    for (const DefaultCase& c : cases) {
        EndingScene s;
        s.buildEnding();
        s.manager->canLvlFailed = c.failed;
        reachLastCustomer(s, c.badMainCake);
        s.runFor(2.05f);  // panel open
        ASSERT_TRUE(s.panel->gameObject().activeSelf());
        s.runFor(5.02f);  // the countdown ends
        SCOPED_TRACE(std::string(c.reaction) + (c.failed ? " failed" : " good"));
        EXPECT_FALSE(s.panel->gameObject().activeSelf());
        EXPECT_EQ(s.customerState(s.rampCount - 1), c.reaction);
        s.runFor(c.seconds - 0.15f);
        EXPECT_TRUE(s.endings().empty());
        s.runFor(0.2f);
        EXPECT_EQ(s.endings(), (std::vector<std::string>{c.result}));
    }
}

struct ReactionCase {
    const char* name;
    void (CustomerEndingRef::*pick)();
    const char* customerState;  // "Idle": the reaction plays no customer animation
    float seconds;              // from the pick to the level's end
    std::function<eng::GameObject*(EndingScene&)> shown;  // a prop the reaction shows
};

TEST_F(EndingFixture, EachReactionShowsItsPropsAndEndsTheLevelOnce) {
    const std::vector<ReactionCase> cases{
        {"Dance", &CustomerEndingRef::Dance, "dance", 4, [](EndingScene& s) { return s.ending->heart.get(); }},
        {"Eat", &CustomerEndingRef::Eat, "Eat", 4, [](EndingScene& s) { return s.ending->eatCakeSplat.get(); }},
        {"GiftBox", &CustomerEndingRef::GiftBox, "Idle", 5,
         [](EndingScene& s) { return s.ending->giftBoxAnim.get(); }},
        {"Yell", &CustomerEndingRef::Yell, "Yell", 5, [](EndingScene& s) { return s.ending->flame.get(); }},
        {"Throw", &CustomerEndingRef::Throw, "Throw", 6, [](EndingScene& s) { return s.ending->Splat.get(); }},
        {"CakeOnFace", &CustomerEndingRef::CakeOnFace, "CakeOnFace", 6.3f,
         [](EndingScene& s) { return s.ending->cakeSplat.get(); }},
    };
    for (const ReactionCase& c : cases) {
        EndingScene s;
        s.buildEnding();
        reachLastCustomer(s, false);
        s.runFor(2.05f);
        ASSERT_TRUE(s.panel->gameObject().activeSelf());
        // The button: the reaction, and the panel closes.
        (s.ending->*c.pick)();
        s.panel->gameObject().setActive(false);
        (s.ending->*c.pick)();  // a second press plays nothing more
        s.ending->Yell();
        SCOPED_TRACE(c.name);
        s.runFor(c.seconds - 0.15f);
        EXPECT_EQ(s.customerState(s.rampCount - 1), c.customerState);
        EXPECT_TRUE(c.shown(s)->activeSelf());
        EXPECT_TRUE(s.endings().empty());
        s.runFor(0.2f);
        EXPECT_EQ(s.endings(), (std::vector<std::string>{"Complete"}));
        s.runFor(5);  // the countdown would have ended by now: no default reaction
        EXPECT_EQ(s.endings(), (std::vector<std::string>{"Complete"}));
        EXPECT_EQ(s.customerState(s.rampCount - 1), c.customerState);  // the extra Yell never played
    }
}

TEST_F(EndingFixture, CakeInTheFaceBringsTheSecondCustomer) {
    buildEnding();
    reachLastCustomer(*this, false);
    runFor(2.05f);
    ending->CakeOnFace();
    runFor(0.45f);
    EXPECT_FALSE(ending->SecondCustomer->gameObject().activeSelf());
    runFor(0.6f);
    EXPECT_TRUE(ending->SecondCustomer->gameObject().activeSelf());
    EXPECT_NEAR(eng::math::distance(mainCake->transform().position(), ending->bangPoint->position()), 0, 1e-3f);
    EXPECT_NEAR(customerCamera->transform().position().x, 0.31f, 1e-3f);
    runFor(1.6f);
    EXPECT_EQ(ending->SecondCustomer->currentState(), "HeadDown");
    EXPECT_FALSE(ending->cakeSplat->activeSelf());
}

TEST_F(EndingFixture, ThrownCakeTintsTheSplatWithItsCreamAndTheSplatGoesAfterSixSeconds) {
    buildEnding();
    reachLastCustomer(*this, false);
    const eng::Color cream(0.9f, 0.3f, 0.5f, 1);
    game::CupType& mould = mainCake->AllObjs[0];
    mould.paint(mould.FilledCream1.Good, cream, false);  // painted on the track
    runFor(2.05f);
    ending->Throw();
    runFor(2.8f);  // lifted by 2.2 s, thrown by 2.9 s
    EXPECT_FALSE(ending->Splat->activeSelf());
    runFor(0.2f);
    EXPECT_TRUE(ending->Splat->activeSelf());
    EXPECT_EQ(ending->SplatTop->color, cream);
    EXPECT_EQ(ending->SplatBottom->color, cream);
    EXPECT_NEAR(eng::math::distance(mainCake->transform().position(), ending->throwPoint->position()), 0, 1e-3f);
    EXPECT_TRUE(screenSplat->gameObject().activeSelf());
    runFor(3.05f);  // 6.05 s after the pick
    EXPECT_FALSE(screenSplat->gameObject().activeSelf());
}

TEST_F(EndingFixture, ReactionWithoutParticleOrSoundManagersStillEndsTheLevel) {
    buildEnding();
    reachLastCustomer(*this, false);
    ending->allRamps.clear();  // not even a last customer to animate
    ending->GiftBox();
    runFor(5.1f);
    EXPECT_EQ(endings(), (std::vector<std::string>{"Complete"}));
}

}  // namespace
}  // namespace endingtest

/*
 * Tests how a stack of cakes behind a main cake grows, loses cakes, follows sideways moves, and is
 * piled up or rebuilt as a tiered cake. A typical test calls build(), joins cakes from loose,
 * calls one stack method directly, then advances frames and reads back transforms, tags,
 * colliders, vibrations or the log. Cakes join in the order of loose, so firstLoose(n) is the
 * expected stack from the main cake outwards, and the last entry is the front cake. The main cake
 * is not itself an entry of AllObjsToFollow. Scene settings such as cakeCount and withRunner are
 * set before build().
 */
#include "game/cakes/CupReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "StackScene.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/physics/Rigidbody.h"

namespace {

using game::CupProperties;
using game::CupReference;
using game::ObjectType;
using game::PickableCupType;
using T = CupProperties::CupType;
using stacktest::StackFixture;

// Tag, pick type and parent are checked together because a join has to change all three; a cake
// with just some of them set would be half joined.
bool isStackCake(const CupProperties& cake, const eng::Transform* things) {
    return cake.gameObject().tag == "Player" && cake.pickableCake->PickType == PickableCupType::None &&
           cake.transform().parent() == things;
}
// Differs from isStackCake in the tag alone: a cake that has left keeps the shared parent and the
// None pick type, so it can't be collected again.
bool isSeparated(const CupProperties& cake, const eng::Transform* things) {
    return cake.gameObject().tag == "Untagged" && cake.pickableCake->PickType == PickableCupType::None &&
           cake.transform().parent() == things;
}
// The upper bound is exclusive, so 25 to 40 accepts 25 through 39. An empty list passes too, so
// callers must check the number of vibrations first.
bool inVibrationRange(const std::vector<int>& v, int lo, int hiExclusive) {
    return std::all_of(v.begin(), v.end(), [&](int ms) { return ms >= lo && ms < hiExclusive; });
}

// --- Joining ---

class CupReferenceJoin : public StackFixture {};

TEST_F(CupReferenceJoin, JoinedCakeBecomesAKinematicStackCakeAtTheFront) {
    build();
    // Taken before the join, because a changed parent would move the cake if its local position
    // were kept instead of its world position.
    const eng::Vec3 at = loose[0]->transform().position();
    stack->IncreaseMold(loose[0]);

    EXPECT_TRUE(isStackCake(*loose[0], cakeThings));
    EXPECT_EQ(loose[0]->transform().position(), at);  // re-parented in place
    auto* body = loose[0]->gameObject().getComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(stack->rb.get(), body);
    EXPECT_EQ(static_cast<int>(body->constraints), 116);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->interpolation, eng::RigidbodyInterpolation::Interpolate);

    stack->IncreaseMold(loose[1]);
    EXPECT_EQ(onStack(), firstLoose(2));  // the newest is the front cake
    ASSERT_EQ(vibrations().size(), 2u);
    EXPECT_TRUE(inVibrationRange(vibrations(), 25, 40));
}

// The body is added before the join, so the join finds one already there. It then leaves that
// body's settings alone, adds no second one, and rb stays null, which shows that rb refers to a
// body the join itself created.
TEST_F(CupReferenceJoin, CakeWithItsOwnBodyKeepsItsSettings) {
    build();
    auto& own = loose[0]->gameObject().addComponent<eng::Rigidbody>();
    stack->IncreaseMold(loose[0]);
    EXPECT_EQ(stack->rb.get(), nullptr);
    EXPECT_FALSE(own.isKinematic);
    EXPECT_EQ(own.constraints, eng::RigidbodyConstraints::None);
    EXPECT_EQ(loose[0]->gameObject().getComponents<eng::Rigidbody>().size(), 1u);
}

// Both the main cake and null are ignored without side effects: no entry, no added body and no
// vibration.
TEST_F(CupReferenceJoin, MainCakeNeverJoins) {
    build();
    stack->IncreaseMold(mainCake);
    stack->IncreaseMold(nullptr);
    EXPECT_TRUE(stack->AllObjsToFollow.empty());
    EXPECT_EQ(mainCake->gameObject().getComponent<eng::Rigidbody>(), nullptr);
    EXPECT_TRUE(vibrations().empty());
}

// The stack holds no duplicates, so the repeated join changes no order, yet it still gives
// feedback: three joins plus the repeat make four vibrations.
TEST_F(CupReferenceJoin, CakeJoiningTwiceKeepsItsFirstPlaceButStillShowsTheJoin) {
    build();
    join(3);
    stack->IncreaseMold(loose[0]);
    EXPECT_EQ(onStack(), firstLoose(3));
    EXPECT_EQ(vibrations().size(), 4u);
}

TEST_F(CupReferenceJoin, SwellRunsFromTheNewCakeBackToTheMainCakeOneTenthOfASecondPerCake) {
    build();
    join(2);
    // Without this wait, swells left from the first two joins would change scales during the
    // measurement and give false first frames.
    runFor(1.0f);  // the first two waves are over
    stack->IncreaseMold(loose[2]);

    // The frame in which each cake first leaves its rest scale, front to back.
    const std::vector<CupProperties*> order{loose[2], loose[1], loose[0], mainCake};
    // -1 marks a cake that has not swelled yet, so just the first frame that differs from its rest
    // scale is stored.
    std::vector<int> firstSwell(order.size(), -1);
    // Forty frames are ample: with about six frames between cakes, the main cake, third behind the
    // front, starts near frame 19.
    for (int f = 1; f <= 40; ++f) {
        frame();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (firstSwell[i] < 0 && order[i]->transform().localScale() != order[i]->initObjSize) firstSwell[i] = f;
    }
    EXPECT_EQ(firstSwell[0], 1);  // no delay: one frame later
    for (std::size_t i = 1; i < order.size(); ++i) {
        // A tenth of a second is six frames at 60 frames per second; one frame either way is
        // allowed for rounding of the delay.
        EXPECT_GE(firstSwell[i] - firstSwell[i - 1], 5) << "cake " << i;
        EXPECT_LE(firstSwell[i] - firstSwell[i - 1], 7) << "cake " << i;
    }
    runFor(1.0f);
    // Exact equality is intended: a swell has to end on the rest scale itself, or small errors
    // would add up over many joins.
    for (CupProperties* cake : order) EXPECT_EQ(cake->transform().localScale(), cake->initObjSize);
}

// A join runs one swell for the whole stack, and each cake in it swells frame
// for frame as its own pulse, with the same delay, would.
TEST_F(CupReferenceJoin, EachJoinRunsOneSwellThatPulsesEveryCakeInTurn) {
    build();
    runFor(1.0f);
    // A baseline taken after a second of settling, so routines the scene keeps running don't
    // affect the comparison.
    const std::size_t routines = world.routines().count();
    join(3);
    // One pulse per cake would start 2 + 3 + 4 = 9 routines here, since each join swells the
    // joined cakes and the main cake; one swell per join gives 3.
    EXPECT_EQ(world.routines().count(), routines + 3) << "one swell per join, not one pulse per cake";
    // Lets the three earlier swells finish, so that the frames compared below show the fourth join
    // alone.
    runFor(1.0f);

    stack->IncreaseMold(loose[3]);
    // Twins pulsed on their own, started in the same frame: the front cake's pulse
    // has no delay, the main cake's waits four steps.
    CupProperties& frontTwin = *loose[4];
    CupProperties& mainTwin = makeCake("MainTwin", {5, 0.5f, 0}, nullptr);
    frontTwin.startRoutine(frontTwin.Scale(frontTwin.transform(), 0.75f, 0, 3));
    // With four joined cakes, loose[3] has delay index 0, loose[2] 1, loose[1] 2, loose[0] 3 and
    // the main cake 4, hence the factor of four.
    mainTwin.startRoutine(mainTwin.Scale(mainTwin.transform(), 0.75f, 4 * game::CupReference::kPulseStepSeconds, 3));
    bool swelled = false;
    for (int f = 0; f < 50; ++f) {
        frame();
        EXPECT_EQ(loose[3]->transform().localScale(), frontTwin.transform().localScale()) << "frame " << f;
        EXPECT_EQ(mainCake->transform().localScale(), mainTwin.transform().localScale()) << "frame " << f;
        // Guards against an empty pass: if neither the main cake nor its twin ever changed, every
        // comparison above would still hold.
        swelled = swelled || mainCake->transform().localScale() != mainCake->initObjSize;
    }
    EXPECT_TRUE(swelled);
}

// The single loose cake serves as the template and is never joined, so each entry on the stack has
// to be a new clone. Collecting the pointers in a set proves that the three entries are three
// different cakes.
TEST_F(CupReferenceJoin, AddCakesJoinsClonesShowingAGoodCoverAndBody) {
    cakeCount = 1;
    build();
    stack->CakePrefab = loose[0];
    stack->AddCakes(3);
    ASSERT_EQ(stack->AllObjsToFollow.size(), 3u);
    std::set<CupProperties*> clones;
    for (CupProperties* cake : onStack()) {
        ASSERT_NE(cake, loose[0]);
        clones.insert(cake);
        EXPECT_TRUE(isStackCake(*cake, cakeThings));
        EXPECT_TRUE(stacktest::shown(*cake, &T::Cover, ObjectType::Good));
        EXPECT_TRUE(stacktest::shown(*cake, &T::Baked, ObjectType::Good));
    }
    EXPECT_EQ(clones.size(), 3u);
    EXPECT_FALSE(stacktest::shown(*loose[0], &T::Baked, ObjectType::Good));  // the template is untouched
    // One frame runs first, so that whatever the clones do on their first update can't hide behind
    // a value read too early.
    frame();
    EXPECT_FALSE(onStack()[0]->IsBaked);  // shows a baked body, counts as not baked
}

// The template is left unset here. The call must neither crash nor join anything, and the logged
// error has to name the field that needs filling.
TEST_F(CupReferenceJoin, AddCakesWithoutATemplateSaysSo) {
    build();
    stack->AddCakes(2);
    EXPECT_TRUE(stack->AllObjsToFollow.empty());
    EXPECT_TRUE(log.anyErrorContains("CakePrefab"));
}

// --- Knocking off ---

class CupReferenceKnock : public StackFixture {};

struct KnockCase {
    const char* name;
    int hit;  // index on the stack; -1 the main cake, -2 a cake lying on the track
    bool canRespawn;
    // How many cakes stay, counted from the main cake outwards. For a joined cake this equals its
    // index in hit, as that cake and those ahead of it leave; otherwise all four stay.
    int remaining;
};

TEST(CupReferenceKnockTable, TakesTheHitCakeAndEveryCakeAheadOfIt) {
    const KnockCase cases[] = {
        {"front cake", 3, false, 3},
        {"first joined cake", 0, true, 0},
        {"middle cake", 1, true, 1},
        {"main cake", -1, true, 4},
        {"cake not on the stack", -2, true, 4},
    };
    for (const KnockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own scene, because a knock changes the stack and the cakes' tags and
        // would spoil the next row.
        stacktest::StackScene s;
        s.build();
        s.join(4);
        s.frames(2);
        // Four cakes are joined, so loose[4] is the one still lying on the track. Hitting
        // loose[1], for example, removes loose[1] to loose[3] and leaves loose[0].
        eng::GameObject* hit = c.hit >= 0 ? &s.loose[static_cast<std::size_t>(c.hit)]->gameObject()
                               : c.hit == -1 ? &s.mainCake->gameObject()
                                             : &s.loose[4]->gameObject();
        s.stack->KnockMultiple(hit, c.canRespawn);

        EXPECT_EQ(s.onStack(), s.firstLoose(c.remaining));
        for (int i = c.remaining; i < 4; ++i) {
            const CupProperties& cake = *s.loose[static_cast<std::size_t>(i)];
            EXPECT_EQ(cake.gameObject().tag, "Untagged");
            // The respawn flag decides whether a knocked-off cake can be collected again; tag and
            // parent come out the same either way.
            EXPECT_EQ(cake.pickableCake->PickType, c.canRespawn ? PickableCupType::IncreaseMold : PickableCupType::None);
            EXPECT_EQ(cake.transform().parent(), s.cakeThings);
        }
        EXPECT_EQ(s.mainCake->gameObject().tag, "Player");
        EXPECT_EQ(s.loose[4]->gameObject().tag, "Untagged");
    }
}

TEST_F(CupReferenceKnock, ScatteredCakesLandTwoToThreeAheadEachAtItsOwnX) {
    cakeCount = 8;
    build();
    join(8);
    frames(2);
    std::vector<eng::Vec3> before;
    for (CupProperties* cake : loose) before.push_back(cake->transform().position());
    // Hitting the cake next to the main cake scatters all eight, which gives enough samples to
    // check the landing spots.
    stack->KnockMultiple(&loose[0]->gameObject(), true);
    runFor(1.1f);

    std::set<float> xs;
    for (std::size_t i = 0; i < loose.size(); ++i) {
        const eng::Vec3 at = loose[i]->transform().position();
        SCOPED_TRACE(i);
        EXPECT_GE(at.x, -1.39f);
        EXPECT_LE(at.x, 1.4f);
        // The distance is measured from each cake's own place before the knock, not from the main
        // cake, so cakes further ahead also land further ahead. The small margin absorbs float
        // rounding.
        EXPECT_GE(at.z - before[i].z, 2.0f - 1e-4f);
        EXPECT_LE(at.z - before[i].z, 3.0f + 1e-4f);
        EXPECT_FLOAT_EQ(at.y, before[i].y);
        xs.insert(at.x);
    }
    // More than four different values, not eight, are asked for, so a few chance repeats among the
    // draws don't fail the test.
    EXPECT_GT(xs.size(), 4u);  // drawn one by one, not once for all
}

TEST_F(CupReferenceKnock, KnockingEveryCakeLeavesTheMainCakeAndTheNextHurdleFailsTheLevel) {
    build();
    join(3);
    stack->KnockMultiple(&loose[0]->gameObject(), true);
    EXPECT_TRUE(stack->AllObjsToFollow.empty());
    // Losing the last joined cake is not a failure in itself; the level fails when a hurdle then
    // meets a main cake with nothing joined.
    EXPECT_FALSE(failedWith("Hurdle"));
    player->Hurdle(mainCake->transform());
    EXPECT_TRUE(failedWith("Hurdle"));
}

TEST_F(CupReferenceKnock, RemovalAlwaysTakesTheFrontCake) {
    build();
    stack->Remove_n_SpawnMold(&loose[0]->transform(), true);  // nothing joined: nothing happens
    EXPECT_EQ(loose[0]->pickableCake->PickType, PickableCupType::IncreaseMold);
    join(3);
    // The argument names loose[0], yet loose[2] leaves: the method removes the last entry
    // whichever cake it is given. With false, the removed cake can't be collected again.
    stack->Remove_n_SpawnMold(&loose[0]->transform(), false);
    EXPECT_EQ(onStack(), firstLoose(2));
    EXPECT_TRUE(isSeparated(*loose[2], cakeThings));
    EXPECT_TRUE(isStackCake(*loose[0], cakeThings));
    // The body the join added stays as it was.
    EXPECT_TRUE(loose[2]->gameObject().getComponent<eng::Rigidbody>()->isKinematic);
}

// --- Separating and the delivery pile ---

class CupReferenceSeparate : public StackFixture {};

TEST_F(CupReferenceSeparate, FrontCakeLeavesWhereItStands) {
    build();
    join(3);
    frames(2);
    const eng::Vec3 at = loose[2]->transform().position();
    stack->SeperateMold(&loose[2]->transform());
    EXPECT_EQ(onStack(), firstLoose(2));
    EXPECT_TRUE(isSeparated(*loose[2], cakeThings));
    // The frames give the follow step a chance to move the cake, which it would do if an entry for
    // it were left behind.
    frames(3);
    EXPECT_EQ(loose[2]->transform().position(), at);  // no longer followed
}

// Covers three arguments that must change nothing: the main cake, a cake that never joined, and
// null. The first call also covers an empty stack.
TEST_F(CupReferenceSeparate, MainCakeAndCakesOffTheStackStayAsTheyAre) {
    build();
    stack->SeperateMold(&loose[0]->transform());  // nothing joined
    EXPECT_EQ(loose[0]->pickableCake->PickType, PickableCupType::IncreaseMold);
    join(2);
    stack->SeperateMold(&mainCake->transform());
    stack->SeperateMold(&loose[3]->transform());  // lying on the track
    stack->SeperateMold(nullptr);
    EXPECT_EQ(onStack(), firstLoose(2));
    EXPECT_EQ(mainCake->gameObject().tag, "Player");
    EXPECT_EQ(loose[3]->pickableCake->PickType, PickableCupType::IncreaseMold);
}

// Unlike Remove_n_SpawnMold, this method honours its argument, so a cake in the middle leaves and
// the one ahead of it stays joined.
TEST_F(CupReferenceSeparate, CakeBehindTheFrontLeavesFromItsOwnPlace) {
    build();
    join(3);
    stack->SeperateMold(&loose[1]->transform());
    EXPECT_EQ(onStack(), (std::vector<CupProperties*>{loose[0], loose[2]}));
    EXPECT_TRUE(isSeparated(*loose[1], cakeThings));
    EXPECT_TRUE(isStackCake(*loose[2], cakeThings));
}

TEST_F(CupReferenceSeparate, DeliveryPileStacksFrontCakesHalfAUnitApart) {
    build();
    join(3);
    // Swells write the same scale that the pile shrinks, so a running one could disturb the final
    // size checked below.
    runFor(1.0f);  // the join swells are over
    stack->height = 0.25f;
    eng::Transform& point = world.createObject("PilePoint").transform();
    point.setPosition({1, 0, 20});
    // The three calls come within one frame, so height has to advance at the call and not when a
    // cake arrives; otherwise all three would be sent to the same spot.
    for (int i = 0; i < 3; ++i) stack->CreatingVerticalStack(&point);
    EXPECT_TRUE(stack->AllObjsToFollow.empty());
    // height holds the level for the next cake: the cakes go to 0.25, 0.75 and 1.25, and the value
    // left is 0.25 + 3 * 0.5 = 1.75.
    EXPECT_FLOAT_EQ(stack->height, 1.75f);
    runFor(0.6f);
    const CupProperties* pile[] = {loose[2], loose[1], loose[0]};  // front cake first, at the bottom
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const eng::Vec3 at = pile[i]->transform().position();
        EXPECT_NEAR(at.x, 1, 1e-4);
        EXPECT_NEAR(at.y, 0.25f + 0.5f * i, 1e-4);
        EXPECT_NEAR(at.z, 20, 1e-4);
        EXPECT_NEAR(pile[i]->transform().localScale().x, 1 / 1.8f, 1e-4);
        EXPECT_TRUE(isSeparated(*pile[i], cakeThings));
    }
    // With an empty stack height must not advance, or a later cake would float above a gap.
    stack->CreatingVerticalStack(&point);  // nothing left to pile
    EXPECT_FLOAT_EQ(stack->height, 1.75f);
}

// --- Falling ---

class CupReferenceFall : public StackFixture {};

TEST_F(CupReferenceFall, FrontCakeDropsUnderPhysicsAndTheRunnerIsKnockedBack) {
    build();
    join(2);
    frames(2);
    const float y = loose[1]->transform().position().y;
    stack->Fall();
    EXPECT_EQ(onStack(), firstLoose(1));
    EXPECT_TRUE(isSeparated(*loose[1], cakeThings));
    auto* body = loose[1]->gameObject().getComponent<eng::Rigidbody>();
    // A join leaves the body kinematic and constrained, so Fall has to undo both before gravity
    // can act. Remove_n_SpawnMold, by contrast, leaves the body as it was.
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->constraints, eng::RigidbodyConstraints::None);
    runFor(0.3f);
    EXPECT_LT(player->currentForwardSpeed(), 0);  // moving backwards
    // Free fall for 0.3 s covers roughly 0.44 units, so a drop of 0.1 tells real falling from
    // jitter with room to spare.
    EXPECT_LT(loose[1]->transform().position().y, y - 0.1f);
    EXPECT_FALSE(failedWith("RampFall"));
}

// Whether the level fails depends on the stack before the fall, not after it: one joined cake is
// enough to absorb the fall, even though none is left.
TEST_F(CupReferenceFall, LastJoinedCakeFallingLeavesTheMainCake) {
    build();
    join(1);
    stack->Fall();
    EXPECT_TRUE(stack->AllObjsToFollow.empty());
    EXPECT_EQ(mainCake->gameObject().tag, "Player");
    EXPECT_FALSE(failedWith("RampFall"));
}

// The main cake itself never drops: the level fails, and the runner keeps its speed instead of
// being thrown back.
TEST_F(CupReferenceFall, WithNoJoinedCakeTheLevelFails) {
    build();
    stack->Fall();
    EXPECT_TRUE(failedWith("RampFall"));
    runFor(0.3f);
    EXPECT_FLOAT_EQ(player->currentForwardSpeed(), runnerSpeed);  // no knock-back
    EXPECT_EQ(mainCake->gameObject().tag, "Player");
}

TEST_F(CupReferenceFall, CakeGoneFromTheSceneIsPassedOver) {
    build();
    join(2);
    world.destroy(loose[1]->gameObject());
    frames(2);  // the runner's follow step meets the empty entry too
    // The destroyed front cake left an empty entry. Fall has to discard it and go on to loose[0],
    // so one call clears both entries and the level is not failed.
    stack->Fall();
    EXPECT_TRUE(stack->AllObjsToFollow.empty());
    EXPECT_TRUE(isSeparated(*loose[0], cakeThings));
    EXPECT_FALSE(failedWith("RampFall"));
}

TEST_F(CupReferenceFall, CakeFallingThroughThePitIsRemovedOnceWellBelowTheTrack) {
    build();
    join(2);
    frames(2);
    // A Ref turns false once its object is destroyed, whereas the plain pointer in loose would
    // dangle, so the later checks go through the Ref.
    eng::Ref<CupProperties> fallen = loose[1];
    const float from = fallen->transform().position().y;
    stack->Fall();
    // Free fall takes about 1.4 s to drop the 10 units; nothing below holds it up.
    runFor(1.0f);
    ASSERT_TRUE(fallen);
    // After one second the cake has dropped about 4.9 units, less than the limit of 10, so it must
    // still exist; after two seconds it would be near 19.6, so it must be gone.
    EXPECT_GT(fallen->transform().position().y, from - game::CupReference::kOutOfPlayDepth);
    runFor(1.0f);
    EXPECT_FALSE(fallen) << "still falling at y = " << fallen->transform().position().y;
    EXPECT_EQ(onStack(), firstLoose(1));
}

// --- The untouchable window ---

class CupReferenceUntouchable : public StackFixture {};

TEST_F(CupReferenceUntouchable, CakeJoiningInsideTheWindowKeepsItsColliderAndAllComeBackAtItsEnd) {
    build();
    join(3);
    // Turns off the colliders of the cakes present at the call, the main cake included, for two
    // seconds.
    stack->MakeCakeUntouchable(2);
    auto on = [](const CupProperties* cake) { return cake->colider->enabled(); };
    EXPECT_FALSE(on(loose[0]));
    EXPECT_FALSE(on(loose[1]));
    EXPECT_FALSE(on(loose[2]));
    EXPECT_FALSE(on(mainCake));

    runFor(1.0f);
    stack->IncreaseMold(loose[3]);
    // loose[3] is ahead of loose[2], so this knock takes both off the stack. Leaving it must
    // neither switch off the collider of loose[3] nor keep that of loose[2] off after the window.
    stack->KnockMultiple(&loose[2]->gameObject(), true);  // knocked off inside the window
    // One second has passed already, and 57 frames at 60 per second add 0.95 s, so the window is
    // checked right up to just before its end.
    for (int f = 0; f < 57; ++f) {  // up to 1.95 s
        frame();
        ASSERT_TRUE(on(loose[3])) << "frame " << f;
    }
    EXPECT_FALSE(on(loose[0]));
    EXPECT_FALSE(on(mainCake));
    frames(6);  // 2.05 s
    for (const CupProperties* cake : {loose[0], loose[1], loose[3], mainCake}) EXPECT_TRUE(on(cake));
    EXPECT_TRUE(on(loose[2]));  // collectable again
}

// --- The follow step ---

// Runs the follow step once a frame, as the runner does, after moving the main cake.
class FollowDriver : public eng::ComponentOf<FollowDriver> {
public:
    eng::Ref<CupReference> stack;
    eng::Vec3 mainVelocity{0};  // units per second
    void update() override {
        // The main cake moves before the follow step, so the line reacts to this frame's position.
        // The other order would add a frame of lag to what the tests measure.
        eng::Transform& main = *stack->MainCake;
        main.setPosition(main.position() + mainVelocity * time().deltaTime);
        stack->LerpMethod();
    }
};

// A line of cakes at different heights behind a main cake moved by a driver.
struct FollowScene : stacktest::StackScene {
    FollowDriver* driver = nullptr;

    explicit FollowScene(int cakes, float dt = 1.0f / 60) {
        // Without this the runner would call the follow step as well, and two steps per frame
        // would halve the measured lag. It has to be set before build().
        withRunner = false;
        cakeCount = cakes;
        build();
        for (int i = 0; i < cakes; ++i) {
            eng::Transform& t = loose[static_cast<std::size_t>(i)]->transform();
            // Heights are set before the cakes join, so that the tests can tell whether following
            // keeps each cake's own height or copies its leader's.
            t.setPosition({0, kHeights[i % 4], t.position().z});
        }
        join(cakes);
        driver = &world.createObject("Driver").addComponent<FollowDriver>();
        driver->stack = stack;
        frames(90, dt);  // the line forms and the start velocity dies out
    }
    // x of every cake after each of n frames.
    std::vector<std::vector<float>> recordX(int n, float dt = 1.0f / 60) {
        std::vector<std::vector<float>> rows;
        for (int f = 0; f < n; ++f) {
            frame(dt);
            std::vector<float> row;
            for (CupProperties* cake : onStack()) row.push_back(cake->transform().position().x);
            rows.push_back(row);
        }
        return rows;
    }
    static constexpr float kHeights[] = {0.5f, 0.8f, 0.3f, 0.6f};
};

TEST(CupReferenceFollow, DepthSpacingIsRigidAndEachCakeKeepsItsHeight) {
    FollowScene s(4);
    s.driver->mainVelocity = {0, 0, 5};
    s.mainCake->transform().setPosition({0.6f, 0.5f, 0});
    for (int f = 0; f < 30; ++f) {
        s.frame();
        float leaderZ = s.mainCake->transform().position().z;
        for (std::size_t i = 0; i < 4; ++i) {
            const eng::Vec3 at = s.loose[i]->transform().position();
            // The spacing is chained: each cake is held to the one before it in the same frame, so
            // the fourth sits 4 * 0.7 = 2.8 ahead of the main cake even while it moves. Depth has
            // no lag, unlike x.
            ASSERT_NEAR(at.z, leaderZ + 0.7f, 1e-4) << "frame " << f << " cake " << i;
            ASSERT_FLOAT_EQ(at.y, FollowScene::kHeights[i]);
            leaderZ = at.z;
        }
    }
}

TEST(CupReferenceFollow, SidewaysSwerveTravelsAlongTheLineWithADelay) {
    FollowScene s(3);
    // A sudden jump of one unit acts as a step input: each cake then approaches x = 1 and its
    // progress can be read as a fraction.
    s.mainCake->transform().setPosition({1, 0.5f, 0});
    const auto rows = s.recordX(60);
    EXPECT_GT(rows[0][0], 0.05f);  // the first cake starts at once
    EXPECT_LT(rows[0][0], 0.9f);   // but lags
    for (int f = 0; f < 6; ++f) {
        EXPECT_LT(rows[f][1], rows[f][0]) << "frame " << f;
        EXPECT_LT(rows[f][2], rows[f][1]) << "frame " << f;
    }
    // The frame in which each cake is halfway across comes later the further back it is.
    std::vector<int> halfway;
    for (std::size_t i = 0; i < 3; ++i) {
        // If a cake never gets halfway, f stops at 60 and the limit of 10 below fails, instead of
        // the loop reading past the rows.
        int f = 0;
        while (f < 60 && rows[static_cast<std::size_t>(f)][i] < 0.5f) ++f;
        halfway.push_back(f);
    }
    EXPECT_LT(halfway[0], halfway[1]);
    EXPECT_LT(halfway[1], halfway[2]);
    EXPECT_LT(halfway[2], 10);
    for (float x : rows.back()) EXPECT_NEAR(x, 1, 1e-3);
}

TEST(CupReferenceFollow, LagIsTheSameNumberOfFramesAtAnyFrameRate) {
    std::vector<std::vector<float>> at60, at30;
    {
        FollowScene s(3, 1.0f / 60);
        s.mainCake->transform().setPosition({1, 0.5f, 0});
        at60 = s.recordX(20, 1.0f / 60);
    }
    {
        FollowScene s(3, 1.0f / 30);
        s.mainCake->transform().setPosition({1, 0.5f, 0});
        at30 = s.recordX(20, 1.0f / 30);
    }
    // Row 19 is a third of a second at 60 frames per second but two thirds at 30, yet the
    // positions must match. Scaling the follow step by the frame time would break this.
    for (int f = 0; f < 20; ++f)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(at60[f][i], at30[f][i], 1e-3) << "frame " << f << " cake " << i;
}

TEST(CupReferenceFollow, MaxDistanceBoundsEachCakesOffsetFromItsLeader) {
    struct Case {
        float maxDistance;
        bool bounded;
    };
    // A limit of 0 means no limit, not that cakes are pinned to their leader; the second case
    // holds that rule.
    for (const Case c : {Case{0.25f, true}, Case{0, false}}) {
        SCOPED_TRACE(c.maxDistance);
        FollowScene s(3);
        s.stack->maxDistance = c.maxDistance;
        s.mainCake->transform().setPosition({2, 0.5f, 0});
        float widest = 0;
        for (int f = 0; f < 40; ++f) {
            s.frame();
            float leaderX = s.mainCake->transform().position().x;
            for (CupProperties* cake : s.onStack()) {
                const float x = cake->transform().position().x;
                widest = std::max(widest, std::abs(x - leaderX));
                // Each cake becomes the leader of the next, so the offset is measured between
                // neighbours. Measured from the main cake, the third could rightly be 0.75 away
                // with a limit of 0.25.
                leaderX = x;
            }
        }
        if (c.bounded) {
            EXPECT_LE(widest, 0.25f + 1e-5f);
        } else {
            // Shows that a jump of two units really does stretch the line past the limit when none
            // is set, so the bounded case is not passing by chance.
            EXPECT_GT(widest, 0.5f);
        }
    }
}

TEST(CupReferenceFollow, WithNoJoinedCakeOnlyTheCameraRigMoves) {
    stacktest::StackScene s;
    s.withRunner = false;
    s.cakeCount = 1;
    s.build();
    const eng::Vec3 cakeAt = s.loose[0]->transform().position();
    s.mainCake->transform().setPosition({1, 0.5f, 4});
    // The step is called directly and no frame runs, so the rig has to be in place when the call
    // returns. The loose cake was never joined and must stay put.
    s.stack->LerpMethod();
    EXPECT_EQ(s.camera->transform().position(), eng::Vec3(0.5f, 2.5f, 1));
    EXPECT_EQ(s.camera->desirPos, eng::Vec3(0.5f, 2.5f, 1));
    EXPECT_EQ(s.loose[0]->transform().position(), cakeAt);
}

// --- The tiered cake ---

class CupReferenceTiers : public StackFixture {
protected:
    // The base set-up runs first, then the runner is switched off. The tests call build() later,
    // in their own bodies, so the setting is in force by then.
    void SetUp() override {
        StackFixture::SetUp();
        withRunner = false;
    }
};

TEST_F(CupReferenceTiers, FourTiersAreStackedScaledAndCrownedWithTheFigure) {
    build();
    stack->positions = {0, 1, 1.8f, 2.4f};
    stack->Scale = {1, 0.8f, 0.6f, 0.4f};
    join(4);
    // loose[2] is left unbaked to make a gap: the tiers become the main cake, loose[0], loose[1]
    // and loose[3], so loose[3] takes entry 3 although it joined fourth.
    for (int i : {0, 1, 3}) stacktest::makeBaked(*loose[static_cast<std::size_t>(i)]);
    const eng::Vec3 unbakedAt = loose[2]->transform().position();
    stack->CollectItems();
    ASSERT_EQ(stack->ReArranged.size(), 4u);
    EXPECT_EQ(vibrations().size(), 5u);  // four joins and the tiered cake
    EXPECT_GE(vibrations().back(), 30);
    EXPECT_LT(vibrations().back(), 40);

    runFor(2.05f);
    const eng::Vec3 mainLocal = mainCake->transform().localPosition();
    const CupProperties* tiers[] = {mainCake, loose[0], loose[1], loose[3]};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const eng::Transform& tier = tiers[i]->transform();
        EXPECT_EQ(stack->ReArranged[static_cast<std::size_t>(i)].get(), &tier);
        if (i > 0) {
            EXPECT_EQ(tier.parent(), &stack->transform());
        }
        EXPECT_NEAR(tier.localPosition().x, mainLocal.x, 1e-4);
        // positions and Scale are indexed by tier, with the main cake as tier 0. Heights are
        // local, since the upper tiers are re-parented to the stack's own transform.
        EXPECT_NEAR(tier.localPosition().y, stack->positions[static_cast<std::size_t>(i)], 1e-4);
        EXPECT_NEAR(tier.localScale().x, stack->Scale[static_cast<std::size_t>(i)], 1e-4);
    }
    EXPECT_EQ(loose[2]->transform().parent(), cakeThings);  // never baked: takes no part
    EXPECT_EQ(loose[2]->transform().position(), unbakedAt);
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_NE(std::find(log.infos.begin(), log.infos.end(), "Cake Pos Fixed"), log.infos.end());
    runFor(0.6f);
    // The top tier's scale is 0.4, so the figure has to grow to 0.8. It becomes active once the
    // tiers are in place and needs this extra time to reach full size.
    EXPECT_NEAR(figure->transform().localScale().x, 0.8f, 1e-4);  // twice the top tier
}

TEST_F(CupReferenceTiers, ThreeTiersGetNoFigure) {
    build();
    stack->positions = {0, 1, 1.8f};
    stack->Scale = {1, 0.8f, 0.6f};
    join(3);
    stacktest::makeBaked(*loose[0]);
    stacktest::makeBaked(*loose[2]);
    stack->CollectItems();
    // Longer than the 2.65 s in which the four-tier test sees its figure fully grown, so a late
    // figure would be noticed.
    runFor(2.7f);
    EXPECT_EQ(stack->ReArranged.size(), 3u);
    EXPECT_FALSE(figure->activeSelf());
}

TEST_F(CupReferenceTiers, TooFewDesignerEntriesAreReportedAndTheRestStillStacks) {
    build();
    // Two entries against three tiers, the main cake and two baked cakes. The tier without an
    // entry is reported and stays where it is, while the one before it still rises to height 1.
    stack->positions = {0, 1};
    stack->Scale = {1, 0.8f};
    join(2);
    stacktest::makeBaked(*loose[0]);
    stacktest::makeBaked(*loose[1]);
    const eng::Vec3 thirdAt = loose[1]->transform().position();
    stack->CollectItems();
    runFor(2.1f);
    EXPECT_TRUE(log.anyErrorContains("3 tiers"));
    EXPECT_NEAR(loose[0]->transform().localPosition().y, 1, 1e-4);
    EXPECT_EQ(loose[1]->transform().position(), thirdAt);
}

// --- Colours and sales of the touched cake ---

class CupReferenceForward : public StackFixture {};

TEST_F(CupReferenceForward, ColourGatesNeverVibrate) {
    build();
    join(1);
    // The join itself vibrates, so the record is cleared; otherwise the check for no vibrations
    // would fail before a gate was touched.
    device->clearVibrations();
    stack->ChangeColor(loose[0], eng::Color{1, 0, 0, 1}, ObjectType::Bad, game::CupColorLayer::first, 5);
    stack->ChangeBreadColor(loose[0], eng::Color{1, 0, 0, 1}, ObjectType::Bad, 5);
    EXPECT_TRUE(vibrations().empty());
}

TEST_F(CupReferenceForward, SellTakesAJoinedCakeOffTheStackButNeverTheMainCake) {
    build();
    join(2);
    eng::Transform& gate = world.createObject("SellGate").transform();
    eng::Transform& point = world.createObject("SellPoint", &gate).transform();
    point.setLocalPosition({0, 0, 1});
    stack->Sell(mainCake, 10, &point);
    EXPECT_TRUE(mainCake->enabled());
    EXPECT_EQ(mainCake->gameObject().tag, "Player");

    stack->Sell(loose[1], 10, &point);
    // Selling disables the cake's component and also removes its entry, so the follow step no
    // longer moves it. The main cake goes through the same call above and keeps both its component
    // and its tag.
    EXPECT_FALSE(loose[1]->enabled());
    EXPECT_EQ(onStack(), firstLoose(1));
    EXPECT_TRUE(isSeparated(*loose[1], cakeThings));
}

}  // namespace

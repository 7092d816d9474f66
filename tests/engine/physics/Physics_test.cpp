/*
 * Checks which collider pairs report a trigger enter, on which objects and in what order, and what
 * a ray hits. The enter tests build a World from the kit's helpers, run it for some steps or
 * frames, and compare a shared Log of "receiver<-other" lines with the exact list expected.
 * Because the whole list is compared, a repeat, a missing side or a wrong order also fails, so the
 * order in which a test creates its objects is part of the check. The last two tests run one scene
 * with settings.bruteForce off and on and require equal logs.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>

#include "PhysicsKit.h"

using eng::Vec3;
using eng::World;
using test::Log;
using test::TriggerLog;

namespace {

// A trigger gate 1 m deep across the track at z = 10.
eng::GameObject& gate(World& w, Log& log, const std::string& name = "Gate", float z = 10) {
    eng::GameObject& g = test::object(w, name, {0, 0.5f, z});
    // The box spans x from -2 to 2 and y from 0 to 1 and has no body, so an enter needs a body on
    // the other side.
    test::box(g, {4, 1, 1}, true);
    g.addComponent<TriggerLog>(log);
    return g;
}

// A small cake: a solid sphere, optionally with a body.
eng::GameObject& cake(World& w, Log& log, const std::string& name, const Vec3& at) {
    eng::GameObject& c = test::object(w, name, at);
    // Solid and without a body, a cake inside a gate raises no enter until a test gives it a body
    // or parents it under one.
    test::sphere(c, 0.25f, false);
    c.addComponent<TriggerLog>(log);
    return c;
}

}  // namespace

TEST(Physics, BodyCrossingATriggerAtFullSpeedEntersOnceOnBothSides) {
    struct Row {
        const char* how;
        bool kinematic;
        bool perFrame;
    };
    const Row rows[] = {
        {"moved by its velocity", false, false},
        {"kinematic, moved in fixedUpdate", true, false},
        {"kinematic, moved in update", true, true},
    };
    for (const Row& row : rows) {
        World w;
        Log log;
        // The gate comes into play before the cake, so its side of the pair is logged first.
        gate(w, log);
        eng::GameObject& c = cake(w, log, "Cake", {0, 0.5f, 0});
        eng::Rigidbody& b = test::body(c, row.kinematic);
        // 30 m/s: 0.6 m a step, so the cake spends one or two steps inside the 1 m gate.
        if (row.kinematic) c.addComponent<test::Mover>().velocity = {0, 0, 30};
        if (row.kinematic) c.getComponent<test::Mover>()->perFrame = row.perFrame;
        else b.velocity = {0, 0, 30};
        // One second at 30 m/s takes the cake from z = 0 to about 30, well past the gate's far
        // face at 10.5.
        w.runFrames(60, 1.0f / 60);
        EXPECT_GT(c.transform().position().z, 20) << row.how;
        EXPECT_EQ(log, (Log{"Gate<-Cake", "Cake<-Gate"})) << row.how;
    }
}

TEST(Physics, EnterNeedsATriggerAndABodyOnEitherSide) {
    enum BodyKind { None, Kinematic, Dynamic };
    struct Row {
        bool aTrigger;
        BodyKind aBody;
        bool bTrigger;
        BodyKind bBody;
        bool enters;
    };
    // An enter needs at least one trigger and at least one body in the pair, on the same object or
    // on different ones. The first two rows lack a body, the next two lack a trigger, and the last
    // four have both.
    const Row rows[] = {
        {true, None, false, None, false},       {true, None, true, None, false},
        {false, Kinematic, false, None, false}, {false, Kinematic, false, Dynamic, false},
        {true, None, false, Kinematic, true},   {false, None, true, Kinematic, true},
        {true, Kinematic, true, Kinematic, true}, {false, Dynamic, true, None, true},
    };
    for (const Row& row : rows) {
        World w;
        Log log;
        auto make = [&](const char* name, bool trigger, BodyKind kind, float x) {
            eng::GameObject& o = test::object(w, name, {x, 0, 0});
            test::box(o, Vec3(1), trigger);
            o.addComponent<TriggerLog>(log);
            if (kind != None) test::body(o, kind == Kinematic);
        };
        make("A", row.aTrigger, row.aBody, 0);
        make("B", row.bTrigger, row.bBody, 0.5f);  // overlapping from the start
        // The overlap lasts through all three steps, so an enter sent again on a later step would
        // lengthen the log and fail the row.
        test::runSteps(w, 3);
        const Log expected = row.enters ? Log{"A<-B", "B<-A"} : Log{};
        EXPECT_EQ(log, expected) << "A trigger " << row.aTrigger << " body " << row.aBody << ", B trigger "
                                 << row.bTrigger << " body " << row.bBody;
    }
}

TEST(Physics, SwitchedOffTriggerReportsNothingAndEntersAgainWhenBackOn) {
    World w;
    Log log;
    eng::GameObject& g = gate(w, log, "Gate", 0);
    eng::BoxCollider& trigger = *g.getComponent<eng::BoxCollider>();
    trigger.setEnabled(false);
    test::body(cake(w, log, "Cake", {0, 0.5f, 0}), true);  // sits inside the gate

    test::runSteps(w, 3);
    EXPECT_TRUE(log.empty());

    trigger.setEnabled(true);  // back in play after the cake, so the cake hears first
    test::runSteps(w, 3);
    EXPECT_EQ(log, (Log{"Cake<-Gate", "Gate<-Cake"}));

    log.clear();  // off and on between two steps still forgets the overlap
    trigger.setEnabled(false);
    // The next step finds the same enabled flag as the last one did, so comparing flags alone
    // would miss the change. The test still requires fresh enters on both sides.
    trigger.setEnabled(true);
    test::runSteps(w, 3);
    EXPECT_EQ(log, (Log{"Cake<-Gate", "Gate<-Cake"}));

    log.clear();  // so does deactivating the object
    g.setActive(false);
    test::runSteps(w, 2);
    EXPECT_TRUE(log.empty());
    // Coming back counts as a new arrival, so the gate stands behind the cake in the order once
    // more.
    g.setActive(true);
    test::runSteps(w, 2);
    EXPECT_EQ(log, (Log{"Cake<-Gate", "Gate<-Cake"}));
}

TEST(Physics, DisabledComponentsHearEntersButInactiveObjectsTakeNoPart) {
    World w;
    Log log;
    eng::GameObject& g = gate(w, log, "Gate", 0);
    // Only the listener is off. The gate's object and collider stay in play, and the listener is
    // still called.
    g.getComponent<TriggerLog>()->setEnabled(false);
    eng::GameObject& c = cake(w, log, "Cake", {0, 0.5f, 0});
    test::body(c, true);
    // A second cake inside the gate, but inactive: neither it nor the gate hears of it.
    eng::GameObject& sleeping = cake(w, log, "Sleeping", {1, 0.5f, 0});
    test::body(sleeping, true);
    sleeping.setActive(false);

    test::runSteps(w, 3);
    EXPECT_EQ(log, (Log{"Gate<-Cake", "Cake<-Gate"}));

    log.clear();
    sleeping.setActive(true);
    test::runSteps(w, 1);
    // The first cake has been inside all along and is not reported again; only the pair that is
    // new gets an enter.
    EXPECT_EQ(log, (Log{"Gate<-Sleeping", "Sleeping<-Gate"}));
}

TEST(Physics, CompoundBodyReportsOnTheColliderObjectsAndNotWithinItself) {
    World w;
    Log log;
    eng::GameObject& runner = test::object(w, "Runner", {0, 0, 0});
    runner.addComponent<TriggerLog>(log);
    test::body(runner, true);
    eng::GameObject& magnet = test::object(w, "Magnet", {0, 0, 0}, &runner.transform());
    // A reach of 3 m covers MainCake as well as the coin. MainCake hangs under the same body as
    // the magnet, so that pair is left out.
    test::sphere(magnet, 3, true);
    magnet.addComponent<TriggerLog>(log);
    eng::GameObject& main = cake(w, log, "MainCake", {0, 0.5f, 0.5f});
    main.transform().setParent(&runner.transform());
    // A coin beside the runner: a static trigger inside the magnet's reach.
    eng::GameObject& coin = test::object(w, "Coin", {2, 0, 0});
    test::box(coin, Vec3(0.5f), true);
    coin.addComponent<TriggerLog>(log);

    test::runSteps(w, 3);
    // Runner has a TriggerLog too but no line here: an enter goes to the object that holds the
    // collider, not to the one that holds the body.
    EXPECT_EQ(log, (Log{"Magnet<-Coin", "Coin<-Magnet"}));
    EXPECT_EQ(magnet.getComponent<eng::Collider>()->attachedRigidbody(), runner.getComponent<eng::Rigidbody>());
}

TEST(Physics, CollidersJoinABodyAddedToTheirObjectOrOneTheyAreParentedUnder) {
    World w;
    Log log;
    gate(w, log, "Gate", 0);
    eng::GameObject& loose = cake(w, log, "Loose", {0, 0.5f, 0});  // static and solid: no enter yet
    test::runSteps(w, 2);
    EXPECT_TRUE(log.empty());

    test::body(loose, true);  // the stack takes the cake and gives it a body
    test::runSteps(w, 2);
    EXPECT_EQ(log, (Log{"Gate<-Loose", "Loose<-Gate"}));

    log.clear();
    eng::GameObject& runner = test::object(w, "Runner", {5, 0, 0});
    test::body(runner, true);
    eng::GameObject& carried = cake(w, log, "Carried", {1.5f, 0.5f, 0});  // beside the gate, static
    test::runSteps(w, 2);
    // Parenting alone gives the cake a body. This call keeps the world position: if the cake kept
    // its local one it would jump to x = 6.5 and not reach the gate within three steps.
    carried.transform().setParent(&runner.transform());
    // At 50 m/s the runner covers 1 m a step, so three steps take the cake from x = 1.5 to -1.5.
    // That is within the gate's 4 m width, so it does not leave and enter a second time.
    runner.addComponent<test::Mover>().velocity = {-50, 0, 0};  // carries it into the gate
    test::runSteps(w, 3);
    EXPECT_EQ(log, (Log{"Gate<-Carried", "Carried<-Gate"}));
}

TEST(Physics, EntersOfOneStepArriveInTheOrderTheCollidersCameIntoPlay) {
    World w;
    Log log;
    gate(w, log, "Gate", 0);
    for (const char* name : {"C", "A", "B"}) {
        // z = -2 is clear of the gate's near face at -0.5, so the first step brings the three into
        // play without an enter.
        eng::GameObject& c = cake(w, log, name, {0, 0.5f, -2});
        test::body(c, true);
    }
    test::runSteps(w, 1);
    // They are moved in the order A, B, C but were created as C, A, B, so a log that followed the
    // moves or the names would start with A.
    for (eng::Transform* t : {&w.find("A")->transform(), &w.find("B")->transform(), &w.find("C")->transform()})
        t->setPosition({0, 0.5f, 0});
    test::runSteps(w, 1);
    EXPECT_EQ(log, (Log{"Gate<-C", "C<-Gate", "Gate<-A", "A<-Gate", "Gate<-B", "B<-Gate"}));
}

TEST(Physics, TriggerSwitchedOffByAnEnterDropsTheOtherEntersOfThatStep) {
    World w;
    Log log;
    eng::GameObject& machine = gate(w, log, "Machine", 0);
    // This runs inside the machine's own enter, while the other enters of the same step are still
    // waiting to be sent.
    machine.getComponent<TriggerLog>()->then = [&](eng::Collider&) {
        machine.getComponent<eng::BoxCollider>()->setEnabled(false);  // a one-shot machine
    };
    for (const char* name : {"First", "Second"}) test::body(cake(w, log, name, {0, 0.5f, 0}), true);
    test::runSteps(w, 3);
    // First still hears its half of the pair although the trigger is already off by then. The pair
    // with Second is dropped on both sides.
    EXPECT_EQ(log, (Log{"Machine<-First", "First<-Machine"}));
}

TEST(Physics, DestroyingAnObjectMidOverlapSendsNothingToIt) {
    World w;
    Log log;
    eng::GameObject& g = gate(w, log, "Gate", 0);
    eng::GameObject& doomed = cake(w, log, "Doomed", {0, 0.5f, 0});
    test::body(doomed, true);
    // The gate destroys what enters it; the frame holds five steps, so the cake
    // stays inside for four more steps before it goes at the end of the frame.
    g.getComponent<TriggerLog>()->then = [&](eng::Collider& other) { eng::destroy(other.gameObject()); };
    // The component is gone after the step, so a plain reference could not be used any more; a Ref
    // can still be asked whether it is empty.
    eng::Ref<TriggerLog> doomedLog(doomed.getComponent<TriggerLog>());
    w.step(0.1f);
    EXPECT_EQ(log, (Log{"Gate<-Doomed", "Doomed<-Gate"}));
    EXPECT_TRUE(doomedLog.empty());

    log.clear();
    // Left in place, the callback would destroy Next as well.
    g.getComponent<TriggerLog>()->then = nullptr;
    eng::GameObject& next = cake(w, log, "Next", {0, 0.5f, 0});
    test::body(next, true);
    test::runSteps(w, 2);
    EXPECT_EQ(log, (Log{"Gate<-Next", "Next<-Gate"}));

    log.clear();  // the gate itself goes while the cake is inside it
    eng::destroy(g);
    test::runSteps(w, 2);
    // This is still inside the space where the gate stood, so a gate left behind in the physics
    // would be overlapped here.
    next.transform().setPosition({0, 0.5f, 0.1f});
    test::runSteps(w, 2);
    EXPECT_TRUE(log.empty());
    // An empty log would not reveal a stale pair, because a lasting overlap is silent anyway. The
    // count does.
    EXPECT_EQ(w.requireSystem<eng::Physics>().overlapCount(), 0u);
}

TEST(Physics, StaticTriggersArePlacedAtTheStepAndFollowedWhenMovedNearAMover) {
    World w;
    Log log;
    eng::GameObject& runner = cake(w, log, "Runner", {0, 0.5f, 0});
    test::body(runner, true);
    // Built and then positioned in the same frame, as code-built props are.
    eng::GameObject& gateLater = test::object(w, "Gate", {0, 0, 0});
    test::box(gateLater, Vec3(1), true);
    gateLater.addComponent<TriggerLog>(log);
    // At the origin the gate would touch the runner, so the absence of Gate from the first log
    // shows that the step used this later position.
    gateLater.transform().setPosition({0, 0.5f, 30});
    // A coin beside the runner that game code pulls in, as the magnet does.
    eng::GameObject& coin = test::object(w, "Coin", {4, 0.5f, 0});
    test::box(coin, Vec3(0.5f), true);
    coin.addComponent<TriggerLog>(log);
    // 8 m/s for one second takes the coin from x = 4 to about -4, straight across the runner,
    // which gives one enter pair.
    coin.addComponent<test::Mover>().velocity = {-8, 0, 0};
    coin.getComponent<test::Mover>()->perFrame = true;
    w.runFrames(60, 1.0f / 60);
    EXPECT_EQ(log, (Log{"Runner<-Coin", "Coin<-Runner"}));

    log.clear();
    coin.getComponent<test::Mover>()->velocity = Vec3(0);
    runner.transform().setPosition({0, 0.5f, 30});
    test::runSteps(w, 2);
    EXPECT_EQ(log, (Log{"Runner<-Gate", "Gate<-Runner"}));

    log.clear();  // a static carried from far away is seen once synced
    eng::GameObject& far = test::object(w, "Far", {0, 0.5f, 500});
    test::box(far, Vec3(1), true);
    far.addComponent<TriggerLog>(log);
    // Far is first placed at z = 500, so the move after this has to be noticed as a change and is
    // not simply its first placing.
    test::runSteps(w, 1);
    far.transform().setPosition({0, 0.5f, 30});
    // Far has no body and was last placed 470 m from the runner, so its move is handed over with
    // an explicit sync.
    w.requireSystem<eng::Physics>().syncTransforms();
    test::runSteps(w, 1);
    EXPECT_EQ(log, (Log{"Runner<-Far", "Far<-Runner"}));
}

TEST(Physics, StaticsNearAMoverAreReadAgainWhenAnAncestorOrAFieldChanges) {
    // Each prop starts clear of the runner, and one change that is not a pose
    // setter on the prop's own transform puts it over the runner.
    using Build = std::function<void(World&, Log&)>;
    using Change = std::function<void(World&)>;
    // The object is made at the world origin and then placed in its parent's space, so the given
    // position is a local offset when there is a parent.
    auto prop = [](World& w, Log& log, const Vec3& at, eng::Transform* parent = nullptr) -> eng::GameObject& {
        eng::GameObject& p = test::object(w, "Prop", {0, 0, 0}, parent);
        p.transform().setLocalPosition(at);
        p.addComponent<TriggerLog>(log);
        return p;
    };
    auto holder = [](World& w, const char* name, const Vec3& at, eng::Transform* parent = nullptr) -> eng::Transform& {
        eng::Transform& t = test::object(w, name, {0, 0, 0}, parent).transform();
        t.setLocalPosition(at);
        return t;
    };
    // A change looks its objects up by name because each row's world is built only after the table
    // exists.
    auto find = [](World& w, const char* name) -> eng::Transform& { return w.find(name)->transform(); };
    struct Row {
        const char* what;
        Build build;
        Change change;
    };
    // The runner spans x from -0.25 to 0.25. Scaling the holder by 0.05 brings its prop from x = 2
    // to 0.1. Growing the box from 1 to 3 moves its near face from x = 1 to 0, and growing the
    // ball from radius 0.5 to 1.5 does the same.
    const Row rows[] = {
        {"holder moved",
         [&](World& w, Log& log) { test::box(prop(w, log, {0, 0, 0}, &holder(w, "Holder", {5, 0.5f, 0})), Vec3(1), true); },
         [&](World& w) { find(w, "Holder").setPosition({0, 0.5f, 0}); }},
        {"holder turned",
         [&](World& w, Log& log) {
             // The prop starts at x = 1.5 + 1.5 = 3. Half a turn about y flips its offset, which
             // gives 1.5 - 1.5 = 0.
             test::box(prop(w, log, {1.5f, 0, 0}, &holder(w, "Holder", {1.5f, 0.5f, 0})), Vec3(1), true);
         },
         [&](World& w) { find(w, "Holder").setEulerAngles({0, 180, 0}); }},
        {"holder scaled",
         [&](World& w, Log& log) { test::box(prop(w, log, {2, 0, 0}, &holder(w, "Holder", {0, 0.5f, 0})), Vec3(1), true); },
         [&](World& w) { find(w, "Holder").setLocalScale(Vec3(0.05f)); }},
        {"grandparent moved",
         [&](World& w, Log& log) {
             eng::Transform& outer = holder(w, "Outer", {0, 0, 5});  // within watching distance
             test::box(prop(w, log, {0, 0, 0}, &holder(w, "Inner", {0, 0.5f, 0}, &outer)), Vec3(1), true);
         },
         [&](World& w) { find(w, "Outer").setPosition({0, 0, 0}); }},
        {"holder re-parented",
         [&](World& w, Log& log) {
             holder(w, "Mount", {-5, 0, 0});
             // The change passes false to setParent, which keeps the local pose: (5, 0.5, 0) under
             // a mount at x = -5 comes out at x = 0.
             test::box(prop(w, log, {0, 0, 0}, &holder(w, "Holder", {5, 0.5f, 0})), Vec3(1), true);
         },
         [&](World& w) { find(w, "Holder").setParent(&find(w, "Mount"), false); }},
        {"box grown",
         [&](World& w, Log& log) { test::box(prop(w, log, {1.5f, 0.5f, 0}), Vec3(1), true); },
         [&](World& w) { w.find("Prop")->getComponent<eng::BoxCollider>()->size = {3, 1, 1}; }},
        {"centre moved",
         [&](World& w, Log& log) { test::box(prop(w, log, {1.5f, 0.5f, 0}), Vec3(1), true); },
         [&](World& w) { w.find("Prop")->getComponent<eng::BoxCollider>()->center = {-1.5f, 0, 0}; }},
        {"ball grown",
         [&](World& w, Log& log) { test::sphere(prop(w, log, {1.5f, 0.5f, 0}), 0.5f, true); },
         [&](World& w) { w.find("Prop")->getComponent<eng::SphereCollider>()->radius = 1.5f; }},
    };
    for (const Row& row : rows) {
        World w;
        Log log;
        test::body(cake(w, log, "Runner", {0, 0.5f, 0}), true);
        row.build(w, log);
        // These steps take the prop in at its first place, so the enter expected later depends on
        // its being read again.
        test::runSteps(w, 2);
        EXPECT_TRUE(log.empty()) << row.what << ": clear of the runner at first";
        row.change(w);
        test::runSteps(w, 2);
        EXPECT_EQ(log, (Log{"Runner<-Prop", "Prop<-Runner"})) << row.what;
    }
}

TEST(Physics, AColliderWhoseOwnBodyGoesOffJoinsTheBodyAboveAndLeavesItWhenBackOn) {
    World w;
    Log log;
    eng::GameObject& runner = test::object(w, "Runner", {0, 0.5f, 0});
    // The box reaches z = 0.5, where the part's centre lies. The two shapes overlap throughout,
    // and only the body that owns the part's collider changes.
    test::box(runner, Vec3(1), true);
    runner.addComponent<TriggerLog>(log);
    test::body(runner, true);
    eng::GameObject& part = cake(w, log, "Part", {0, 0.5f, 0.5f});
    part.transform().setParent(&runner.transform());
    eng::Rigidbody& own = test::body(part, true);
    eng::Physics& physics = w.requireSystem<eng::Physics>();

    test::runSteps(w, 2);  // two bodies: the runner's trigger hears the part
    EXPECT_EQ(log, (Log{"Runner<-Part", "Part<-Runner"}));

    log.clear();
    own.setEnabled(false);  // one compound body now: no pair
    test::runSteps(w, 2);
    EXPECT_TRUE(log.empty());
    // The pair has to be forgotten and not just kept silent, or the return of the part's own body
    // would not count as a new meeting.
    EXPECT_EQ(physics.overlapCount(), 0u);

    own.setEnabled(true);  // its own body again: they meet anew
    test::runSteps(w, 2);
    EXPECT_EQ(log, (Log{"Runner<-Part", "Part<-Runner"}));
}

TEST(Physics, RaycastFindsTheNearestColliderAlongTheRay) {
    World w;
    Log log;
    eng::GameObject& ground = test::object(w, "Ground", {0, -0.5f, 0});
    test::box(ground, {10, 1, 10}, false);
    eng::GameObject& haze = test::object(w, "Haze", {0, 2, 0});
    test::box(haze, {10, 1, 10}, true);
    eng::GameObject& runner = cake(w, log, "Runner", {0, 5, 20});
    test::body(runner, true);
    eng::Physics& physics = w.requireSystem<eng::Physics>();

    // Haze's top is at 2 + 0.5 = 2.5, so the ray from y = 10 travels 7.5. Triggers are hit unless
    // the query says otherwise.
    auto hit = physics.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Haze");
    EXPECT_NEAR(hit->distance, 7.5f, 1e-5f);

    // The direction has length 2 here, and the hit point must still land on the ground's top at y
    // = 0.
    hit = physics.raycast({0, 10, 0}, {0, -2, 0}, 100, eng::QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Ground");
    EXPECT_NEAR(hit->point.y, 0, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-5f);

    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 7));                     // too short
    EXPECT_FALSE(physics.raycast({0, -0.5f, 0}, {0, -1, 0}, 100));                 // starts inside the ground
    // No step runs before the next ray, so the query has to read the new pose itself. The runner's
    // top is then at 5.25, above Haze's 2.5, which makes it the nearest.
    runner.transform().setPosition({0, 5, 0});                                     // moved since the last step
    EXPECT_EQ(physics.raycast({0, 10, 0}, {0, -1, 0})->collider->name(), "Runner");
}

// --- Broadphase against brute force ---

namespace {

// Switches colliders and objects off and on and destroys a few, on a seeded schedule.
class Chaos : public eng::ComponentOf<Chaos> {
public:
    // Targets are destroyed during the run; a Ref to one yields null and that turn is skipped.
    // Both lists need at least one entry before the first step, since pick has nothing to choose
    // from an empty one.
    std::vector<eng::Ref<eng::Collider>> colliders;
    std::vector<eng::Ref<eng::GameObject>> objects;
    eng::Random rng{1};

    // The number of draws in a step depends only on the values drawn, not on whether a target
    // still exists. Equal seeds therefore give the same schedule in the swept and the brute-force
    // run.
    void fixedUpdate() override {
        if (rng.value() < 0.4f) {
            if (eng::Collider* c = colliders[pick(colliders.size())].get()) c->setEnabled(!c->enabled());
        }
        if (rng.value() < 0.15f) {
            if (eng::GameObject* o = objects[pick(objects.size())].get()) o->setActive(!o->activeSelf());
        }
        if (rng.value() < 0.03f) {
            if (eng::GameObject* o = objects[pick(objects.size())].get()) eng::destroy(*o);
        }
    }

private:
    // The upper bound of the integer range is exclusive, so the result is a valid index from 0 to
    // n - 1. n must not be zero.
    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(rng.range(0, static_cast<int>(n))); }
};

// The TriggerLog components write into log while the world runs, so a TrackRun has to stay in
// place until the last step. The refs show which bodies are left at the end.
struct TrackRun {
    Log log;
    std::vector<eng::Ref<eng::GameObject>> bodies;
};

// A random stretch of track: ground strips, props (triggers and solids, boxes and
// spheres, turned and scaled, some under turned and scaled holders) and bodies of
// every kind running through them, some falling onto the solids.
void buildTrack(World& w, std::uint64_t seed, TrackRun& run) {
    // The track's layout is drawn from this one stream, so a seed builds the same track for both
    // runs. Adding, removing or reordering a draw changes everything after it.
    eng::Random rng(seed);
    Chaos& chaos = w.createObject("Chaos").addComponent<Chaos>();
    // The switching schedule has its own stream, derived from the same seed and so just as
    // repeatable.
    chaos.rng.setSeed(seed * 7919 + 1);
    auto logOn = [&](eng::GameObject& o) {
        auto& l = o.addComponent<TriggerLog>(run.log);
        l.stampFrames = true;
    };
    // C++ leaves open the order in which the three arguments are drawn. Both runs of a comparison
    // execute the same compiled code, so they agree, but another compiler may build a different
    // track from the same seed.
    auto randomVec = [&](float lo, float hi) { return Vec3(rng.range(lo, hi), rng.range(lo, hi), rng.range(lo, hi)); };
    auto addShape = [&](eng::GameObject& o, bool trigger) -> eng::Collider& {
        if (rng.value() < 0.5f) return test::box(o, randomVec(0.2f, 2.5f), trigger);
        return test::sphere(o, rng.range(0.2f, 1.2f), trigger);
    };

    for (int i = 0; i < 3; ++i) {  // 100 m strips go to the long list, the 40 m one into the sweep
        // With the centre at i * 100 + length / 2 the strips cover z from 0 to 100, 100 to 140 and
        // 200 to 300, which leaves a gap without ground from 140 to 200.
        const float length = i == 1 ? 40.0f : 100.0f;
        eng::GameObject& g = test::object(w, "Ground" + std::to_string(i), {0, -0.5f, i * 100.0f + length / 2});
        test::box(g, {8, 1, length}, false);
        logOn(g);
    }
    for (int i = 0; i < 250; ++i) {
        eng::Transform* holder = nullptr;
        Vec3 at(rng.range(-3.0f, 3.0f), rng.range(0.0f, 2.5f), rng.range(0.0f, 300.0f));
        // About a fifth of the props hang under a holder with its own turn and scale, so world
        // shapes are also tested through a chain of transforms.
        if (rng.value() < 0.2f) {
            eng::GameObject& h = test::object(w, "Holder" + std::to_string(i), at);
            h.transform().setEulerAngles(randomVec(0, 360));
            h.transform().setLocalScale(randomVec(0.5f, 2));
            holder = &h.transform();
        }
        eng::GameObject& o = w.createObject("P" + std::to_string(i), holder);
        if (holder) o.transform().setLocalPosition(randomVec(-1, 1));
        else o.transform().setPosition(at);
        o.transform().setLocalEulerAngles(randomVec(0, 360));
        o.transform().setLocalScale(randomVec(0.5f, 2));
        eng::Collider& c = addShape(o, rng.value() < 0.75f);
        logOn(o);
        if (rng.value() < 0.1f) c.setEnabled(false);
        chaos.colliders.emplace_back(&c);
        // Any prop's collider can be toggled, but only about a fifth of the prop objects can be
        // deactivated or destroyed, so much of the track lasts to the end.
        if (rng.value() < 0.2f) chaos.objects.emplace_back(&o);
    }
    for (int i = 0; i < 16; ++i) {
        eng::GameObject& o = test::object(w, "B" + std::to_string(i),
                                          {rng.range(-3.0f, 3.0f), rng.range(0.5f, 3.0f), rng.range(0.0f, 60.0f)});
        const bool kinematic = rng.value() < 0.5f;
        // The third argument turns gravity on. A kinematic body skips that draw through the short
        // circuit, which shifts the stream but does so equally in both runs.
        eng::Rigidbody& b = test::body(o, kinematic, !kinematic && rng.value() < 0.6f);
        // In 4 s at up to 30 m/s a body starting at z = 60 gets to about 180, so the fastest ones
        // can run out over the gap in the ground.
        const Vec3 v(rng.range(-1.0f, 1.0f), 0, rng.range(5.0f, 30.0f));
        if (kinematic) {
            auto& m = o.addComponent<test::Mover>();
            m.velocity = v;
            m.perFrame = rng.value() < 0.5f;
        } else {
            b.velocity = v;
            b.angularVelocity = randomVec(-2, 2);
            const eng::RigidbodyConstraints options[] = {eng::RigidbodyConstraints::None,
                                                         eng::RigidbodyConstraints::FreezeRotation,
                                                         eng::RigidbodyConstraints::FreezePositionX};
            b.constraints = options[rng.range(0, 3)];
        }
        chaos.colliders.emplace_back(&addShape(o, rng.value() < 0.3f));
        logOn(o);
        if (rng.value() < 0.3f) {  // a compound part
            // The part has a collider but no Rigidbody, so it belongs to the body of its parent.
            eng::GameObject& part = w.createObject("B" + std::to_string(i) + "part", &o.transform());
            part.transform().setLocalPosition(randomVec(-1, 1));
            chaos.colliders.emplace_back(&addShape(part, rng.value() < 0.5f));
            logOn(part);
        }
        chaos.objects.emplace_back(&o);
        run.bodies.emplace_back(&o);
    }
}

TrackRun runTrack(std::uint64_t seed, bool bruteForce) {
    World w;
    // This is set before the track is built, so no collider comes into play under the other
    // method.
    w.requireSystem<eng::Physics>().settings.bruteForce = bruteForce;
    TrackRun run;
    buildTrack(w, seed, run);
    w.runFrames(240, 1.0f / 60);
    // Resting on a solid raises no enter, so the final positions go into the log to compare that
    // too. A destroyed body has an empty Ref and adds no line.
    for (auto& b : run.bodies)
        if (b) run.log.push_back(b->name + " at " + std::to_string(b->transform().position().x) + "," +
                                 std::to_string(b->transform().position().y) + "," +
                                 std::to_string(b->transform().position().z));
    // The world ends with this function, so callers use only the log and leave the refs alone.
    return run;
}

// Gives an empty string for equal logs. For {a, b} against {a} it reports entry 1 as b vs (end),
// so a log that merely stops early is named as well.
std::string firstDifference(const Log& a, const Log& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    return "; first difference at entry " + std::to_string(i) + ": " + (i < a.size() ? a[i] : "(end)") + " vs " +
           (i < b.size() ? b[i] : "(end)");
}

}  // namespace

// Movers that come into play back to front along z, then turn the line round, put
// the sort of the sweep to its worst: the sweep must still meet every pair.
TEST(Physics, ALineThatComesBackToFrontMeetsWhatBruteForceMeets) {
    auto run = [](bool bruteForce) {
        World w;
        w.requireSystem<eng::Physics>().settings.bruteForce = bruteForce;
        Log log;
        std::vector<eng::Transform*> line;
        for (int i = 0; i < 200; ++i) {  // 0.5 m apart, 0.6 m long: each touches the next
            eng::GameObject& c = test::object(w, "C" + std::to_string(i), {0, 0.5f, -0.5f * i});
            test::box(c, {0.6f, 0.6f, 0.6f}, true);
            test::body(c, true);
            c.addComponent<TriggerLog>(log).stampFrames = true;
            line.push_back(&c.transform());
        }
        // Gates 5 m apart along the line give every mover near one a static partner besides its
        // neighbours.
        for (int k = 0; k < 20; ++k) gate(w, log, "G" + std::to_string(k), -5.0f * k);
        test::runSteps(w, 2);
        // z now rises with the index, from -90 to -0.45, where it fell before. At 0.45 m apart the
        // same neighbours still touch, so the new enters come from the gates.
        for (int i = 0; i < 200; ++i) line[i]->setPosition({0.01f * (i % 3), 0.5f, 0.45f * i - 90});
        test::runSteps(w, 2);
        return log;
    };
    const Log swept = run(false);
    // The first layout gives 199 neighbour pairs and 59 gate contacts, each logged on both sides:
    // 516 entries. Passing 600 therefore needs the turned line to have met gates too.
    EXPECT_GT(swept.size(), 600u);
    // The runs in the message are worked out only when the comparison fails.
    EXPECT_EQ(swept, run(true)) << firstDifference(swept, run(true));
}

TEST(Physics, BroadphaseGivesTheSameEventsAndRestingAsBruteForce) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const TrackRun swept = runTrack(seed, false);
        const TrackRun brute = runTrack(seed, true);
        // Two nearly empty logs would match without proving anything, so a seed has to produce
        // enough entries first.
        EXPECT_GT(swept.log.size(), 60u) << "seed " << seed << ": too quiet to compare";
        EXPECT_EQ(swept.log, brute.log) << "seed " << seed << firstDifference(swept.log, brute.log);
    }
}

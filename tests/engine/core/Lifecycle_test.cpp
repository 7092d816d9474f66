/*
 * Checks the order in which a world runs component hooks, and what happens to objects, transforms
 * and references as things are activated, destroyed, reloaded or copied. The lifecycle tests drive
 * a world by hand with step(), while Spy components write "<label>.<hook>" into a CallLog. take()
 * returns the entries since the last take, so each expected list covers just the calls made in
 * between. Many changes take effect only at the end of a step, which is why destroying or
 * reloading is followed by a step before the result is read.
 */
#include <gtest/gtest.h>

#include "Spy.h"

using test::CallLog;
using test::Spy;
using V = std::vector<std::string>;

namespace {
// One frame of this length ends before a fixed step is due, so fixedUpdate stays out of the
// expected lists of the tests that step once or twice.
constexpr float kFrame = 0.005f;  // a quarter of the fixed step
}

TEST(Lifecycle, FirstFramesFollowTheEngineOrder) {
    eng::World world;
    CallLog log;
    auto& go = world.createObject("A");
    go.addComponent<Spy>(log, "a");
    // No frame has run yet: both hooks were called inside addComponent, while start waits for the
    // first step.
    EXPECT_EQ(log.take(), (V{"a.awake", "a.onEnable"}));

    // 0.02 s frames: exactly one fixed step each.
    world.step(0.02f);
    EXPECT_EQ(log.take(), (V{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
    // The first frame was used up whole by its fixed step, so this one leaves only half a step
    // saved up.
    world.step(0.01f);  // not enough time for a fixed step
    EXPECT_EQ(log.take(), (V{"a.update", "a.lateUpdate"}));
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsInTheSameFrameAndGetsLateUpdate) {
    eng::World world;
    CallLog log;
    auto& host = world.createObject("Host");
    auto& spawner = host.addComponent<Spy>(log, "host");
    // Silences the per-frame hooks only; start is still logged, as the first expected list shows.
    spawner.logFrameHooks = false;
    log.take();
    bool spawned = false;
    spawner.onUpdate = [&](Spy& self) {
        // Without this guard the second step would create another child and add its hooks to the
        // log.
        if (spawned) return;
        spawned = true;
        auto& child = self.world().createObject("Child");
        child.addComponent<Spy>(log, "child");
    };
    world.step(kFrame);
    // The child is born during the update pass and misses it, but its start still comes before its
    // first lateUpdate.
    EXPECT_EQ(log.take(),
              (V{"host.start", "child.awake", "child.onEnable", "child.start", "child.lateUpdate"}));
    world.step(kFrame);
    EXPECT_EQ(log.take(), (V{"child.update", "child.lateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsGetNoCallbacksUntilActivated) {
    eng::World world;
    CallLog log;
    auto& parent = world.createObject("P");
    parent.setActive(false);
    // Created under an inactive parent, the child is active by its own flag but not in the
    // hierarchy, and that holds back even awake.
    auto& child = world.createObject("C", &parent.transform());
    auto& spy = child.addComponent<Spy>(log, "c");
    spy.logFrameHooks = false;
    world.step(kFrame);
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.setActive(true);
    // The held-back hooks run inside setActive itself; only start needs another frame.
    EXPECT_EQ(log.take(), (V{"c.awake", "c.onEnable"}));
    world.step(kFrame);
    EXPECT_EQ(log.take(), (V{"c.start"}));

    parent.setActive(false);
    EXPECT_EQ(log.take(), (V{"c.onDisable"}));
    EXPECT_TRUE(child.activeSelf());
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    eng::World world;
    CallLog log;
    auto& go = world.createObject("A");
    // The object must be inactive before the spy is added. Otherwise addComponent would call awake
    // and onEnable before setEnabled(false) could take effect.
    go.setActive(false);
    auto& spy = go.addComponent<Spy>(log, "a");
    spy.setEnabled(false);
    spy.logFrameHooks = false;
    go.setActive(true);
    // Awake depends on the object being active, not on the component being enabled.
    EXPECT_EQ(log.take(), (V{"a.awake"}));
    world.step(kFrame);
    EXPECT_TRUE(log.take().empty());
    spy.setEnabled(true);
    world.step(kFrame);
    EXPECT_EQ(log.take(), (V{"a.onEnable", "a.start"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    eng::World world;
    CallLog log;
    auto& parent = world.createObject("P");
    auto& child = world.createObject("C", &parent.transform());
    parent.addComponent<Spy>(log, "p").logFrameHooks = false;
    child.addComponent<Spy>(log, "c").logFrameHooks = false;
    world.step(kFrame);
    log.take();

    // Only the parent is passed to destroy, so this reference shows that the child goes with it.
    eng::Ref<eng::GameObject> childRef(&child);
    world.destroy(parent);
    EXPECT_TRUE(childRef);  // still valid until the frame ends
    world.step(kFrame);
    // The whole subtree is disabled before the first onDestroy, and the parent comes before the
    // child in both rounds.
    EXPECT_EQ(log.take(), (V{"p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Lifecycle, TimedDestroyWaitsScaledSeconds) {
    eng::World world;
    auto& go = world.createObject("A");
    eng::Ref<eng::GameObject> ref(&go);
    world.destroy(go, 0.1f);
    // The checks stand on both sides of the 0.1 s deadline: 0.05 s have passed here and 0.11 s
    // after the second run, which leaves two frames of slack for rounding.
    world.runFor(0.05, kFrame);
    EXPECT_TRUE(ref);
    world.runFor(0.06, kFrame);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, SceneLoadReplacesObjectsButKeepsPersistentRoots) {
    eng::World world;
    CallLog log;
    int builds = 0;
    world.registerScene("game", [&](eng::World& w) {
        // Numbers the builds, so that the log tells the first level's spy, "level1", from the one
        // built by the reload, "level2".
        ++builds;
        w.createObject("Level").addComponent<Spy>(log, "level" + std::to_string(builds)).logFrameHooks = false;
    });
    auto& keeper = world.createObject("Keeper");
    keeper.addComponent<Spy>(log, "keeper").logFrameHooks = false;
    // Has to come before the scene loads below, since each load removes the objects that are not
    // marked.
    world.dontDestroyOnLoad(keeper);
    world.loadSceneNow("game");
    world.step(kFrame);
    log.take();

    world.reloadScene();
    world.step(kFrame);  // applied at the end of this frame
    // The old level is torn down completely before the new one is built. The build comes at the
    // end of the frame, so level2.start has to wait for the next one. No entry for the keeper
    // means it was neither disabled nor destroyed.
    EXPECT_EQ(log.take(), (V{"level1.onDisable", "level1.onDestroy", "level2.awake", "level2.onEnable"}));
    world.step(kFrame);
    EXPECT_EQ(log.take(), (V{"level2.start"}));
    EXPECT_NE(world.find("Keeper"), nullptr);
}

TEST(Transform, ParentingKeepsTheWorldPose) {
    eng::World world;
    auto& parent = world.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = world.createObject("C");
    // The offset from the parent is (0, 0, 5). Undoing the 90 degree turn gives (-5, 0, 0), and
    // undoing the scale of 2 gives the local x of -2.5 expected below.
    child.transform().setPosition({10, 0, 5});

    child.transform().setParent(&parent.transform(), true);
    const eng::Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // To stay at 1 in the world under a parent scaled by 2, the child's local scale has to become
    // 0.5.
    EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-5);
    // Local coordinates are in the parent's rotated, scaled frame: +Z world is -X local.
    EXPECT_NEAR(child.transform().localPosition().x, -2.5f, 1e-4);

    // With false the local values are kept instead, so the old local x of -2.5 now reads as the
    // world x.
    child.transform().setParent(nullptr, false);
    EXPECT_NEAR(child.transform().position().x, -2.5f, 1e-4);
}

TEST(Transform, EulerConventionMatchesTheChecks) {
    struct Row {
        eng::Vec3 euler, in, out;
    };
    // One quarter turn about each axis pins down the direction of rotation: a flipped sign would
    // give the opposite vector in that row.
    const Row rows[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Row& r : rows) {
        const eng::Vec3 v = eng::math::euler(r.euler) * r.in;
        EXPECT_NEAR(v.x, r.out.x, 1e-5);
        EXPECT_NEAR(v.y, r.out.y, 1e-5);
        EXPECT_NEAR(v.z, r.out.z, 1e-5);
    }
    // z, then x, then y: readback returns the same angles, wrapped to [0, 360).
    const eng::Vec3 cases[] = {{10, 20, 30}, {350, 200, 5}, {45, 0, 300}, {0, 359, 0}};
    // The x angles stay away from 90 and 270, where y and z turn about the same axis and can't be
    // read back separately.
    for (const eng::Vec3& e : cases) {
        const eng::Vec3 back = eng::math::toEuler(eng::math::euler(e));
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
    // Negative angles come back wrapped: -10 + 360 = 350 and -20 + 360 = 340.
    const eng::Vec3 neg = eng::math::toEuler(eng::math::euler(-10, -20, 0));
    EXPECT_NEAR(neg.x, 350, 1e-3);
    EXPECT_NEAR(neg.y, 340, 1e-3);
}

TEST(Ref, ReadsEmptyOnceTheTargetIsDestroyed) {
    eng::World world;
    CallLog log;
    auto& go = world.createObject("A");
    auto& spy = go.addComponent<Spy>(log, "a");
    eng::Ref<Spy> spyRef(&spy);
    eng::Ref<eng::Transform> transformRef(&go.transform());
    eng::Ref<eng::GameObject> objectRef(&go);
    // Destroys the component alone, so the object must outlive it; the transform goes only with
    // the object, in the second half.
    world.destroy(spy);
    world.step(kFrame);
    EXPECT_FALSE(spyRef);
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(go.getComponent<Spy>(), nullptr);
    world.destroy(go);
    world.step(kFrame);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(objectRef);
}

namespace {
// Holds one reference for each case of copying: into the copied tree, out of it, and a list whose
// entries are repointed one by one.
class Linker : public eng::ComponentOf<Linker> {
public:
    eng::Ref<eng::Transform> inside;
    eng::Ref<eng::GameObject> outside;
    std::vector<eng::Ref<Linker>> peers;
    int value = 0;
    void reflect(eng::Reflector& r) override {
        r.field("inside", inside);
        r.field("outside", outside);
        r.field("peers", peers);
        r.field("value", value);
    }
};
}  // namespace

TEST(Clone, RepointsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    eng::World world;
    auto& external = world.createObject("External");
    auto& root = world.createObject("Root");
    auto& arm = world.createObject("Arm", &root.transform());
    auto& linker = root.addComponent<Linker>();
    auto& armLinker = arm.addComponent<Linker>();
    linker.inside = &arm.transform();
    linker.outside = &external;
    // The list names a component on the child and the linker itself, so both a link down the tree
    // and a link to self are covered, in a fixed order.
    linker.peers = {&armLinker, &linker};
    linker.value = 7;

    auto& copy = world.instantiate(root);
    auto* copiedLinker = copy.getComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr);
    auto* copiedArm = copy.transform().find("Arm");
    ASSERT_NE(copiedArm, nullptr);
    EXPECT_NE(copiedArm, &arm.transform());
    EXPECT_EQ(copiedLinker->inside.get(), copiedArm);
    EXPECT_EQ(copiedLinker->outside.get(), &external);
    EXPECT_EQ(copiedLinker->peers[0].get(), copiedArm->gameObject().getComponent<Linker>());
    EXPECT_EQ(copiedLinker->peers[1].get(), copiedLinker);
    EXPECT_EQ(copiedLinker->value, 7);

    // Given a component, instantiate returns the matching component of the copy rather than its
    // object.
    auto& viaComponent = world.instantiate(linker);
    EXPECT_NE(&viaComponent, &linker);
    EXPECT_EQ(viaComponent.value, 7);
}

TEST(Lifecycle, TemplatesBuiltInsideOneAnotherStayOutOfSearchesAndFrames) {
    // A content file that loads another one part way through its own build:
    // the inner template is marked first, the outer one around it later, with
    // a live object made in between.
    eng::World world;
    CallLog log;
    auto& live = world.createObject("Live").addComponent<Spy>(log, "live");
    live.logFrameHooks = false;
    EXPECT_EQ(world.findObjectsOfType<Spy>(true).size(), 1u);  // the search list exists before the templates

    // Objects made this way run no hooks while they are being built, so the spies on them never
    // show up in the log below.
    auto& outer = world.createUnderConstruction("Outer");
    outer.addComponent<Spy>(log, "outer");
    auto& inner = world.createUnderConstruction("Inner");
    inner.addComponent<Spy>(log, "inner");
    world.markTemplate(inner);
    auto& late = world.createObject("Late").addComponent<Spy>(log, "late");
    late.logFrameHooks = false;
    // Joins the outer tree after the inner template was marked, so marking the outer one has to
    // cover a child added late.
    world.createUnderConstruction("Arm", &outer.transform()).addComponent<Spy>(log, "arm");
    world.markTemplate(outer);

    EXPECT_EQ(world.findObjectsOfType<Spy>(true), (std::vector<Spy*>{&live, &late}));
    world.step(kFrame);
    // The live objects wake when they are made and start together in the first frame, in creation
    // order, untouched by the templates around them.
    EXPECT_EQ(log.take(), (V{"live.awake", "live.onEnable", "late.awake", "late.onEnable", "live.start", "late.start"}));

    world.instantiate(outer);
    // Live and late make two; the copies of outer and of its arm make four. The templates
    // themselves still don't count.
    EXPECT_EQ(world.findObjectsOfType<Spy>(true).size(), 4u);  // the copy's two parts join
}

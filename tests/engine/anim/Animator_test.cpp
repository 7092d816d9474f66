/*
 * Runs an Animator on a small object tree in steps of a sixtieth of a second and checks how
 * states, transitions, events and parameters behave. The helpers build the parts of a controller,
 * which a test binds to the Animator before it sets parameters or calls play. Running the world's
 * frames then advances the state, fires events and writes the pose. Results are read back from the
 * transforms, the Animator's getters and the captured log, so a change made by a test usually
 * shows only after the next frame.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Sixty of these make a second, so a frame count divided by 60 is the time in seconds. The sum is
// not exact in floats, which is why times are compared with a tolerance.
constexpr float kFrame = 1.0f / 60;

// Each key is {time in seconds, value}. The path names a child of the animator's object, and an
// empty path means that object itself.
AnimationTrack linearTrack(std::string path, std::string property, std::vector<Vec2> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = std::move(property);
    t.keys = std::move(keys);
    return t;
}

// With length left at 0 the clip lasts until its last key: a track with keys at 0 and 2 makes a
// two-second clip. States without tracks that need a length, for events or an exit time, pass one.
AnimatorState state(std::string name, std::vector<AnimationTrack> tracks, bool loop = false, float length = 0) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip.tracks = std::move(tracks);
    s.clip.loop = loop;
    s.clip.length = length;
    return s;
}

AnimatorParameter param(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// A from of "*" stands for any state. The exitTime matters only with hasExitTime set; without it
// the transition is taken as soon as its conditions hold.
AnimatorTransition transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              bool hasExitTime = false, float exitTime = 1) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    return t;
}

// Keeps log lines for the tests that check a message, and keeps stderr quiet.
struct LogCapture {
    std::vector<std::string> lines;
    log::Sink previous;
    // The sink keeps a pointer to this object, so the capture must stay where it is while
    // installed. The destructor puts the previous sink back before the lines go away.
    LogCapture() {
        previous = log::setSink([this](log::Level, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { log::setSink(previous); }
    bool contains(std::string_view text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// A customer: its own object carries the animator; "Head" is the animated child.
struct AnimatorFixture : ::testing::Test {
    // Declared before the world, so it is built first and destroyed last: what the world logs
    // while it is set up or torn down still lands here.
    LogCapture logs;
    World world;
    // The world owns the objects and the component; these are references into it and must come
    // after it in the class.
    GameObject& customer = world.createObject("Customer");
    GameObject& head = world.createObject("Head", &customer.transform());
    Animator& anim = customer.addComponent<Animator>();

    float headY() const { return head.transform().localPosition().y; }
};

}  // namespace

TEST_F(AnimatorFixture, ClipValueAtHalfASecondOfSixtiethSteps) {
    AnimatorController c;
    c.states.push_back(state("Rise", {linearTrack("Head", "localPosition.y", {{0, 0}, {1, 2}})}));
    anim.setController(c);
    world.runFrames(30, kFrame);
    EXPECT_NEAR(anim.stateTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(headY(), 1.0f, 1e-4f);
    world.runFrames(60, kFrame);  // not looping: holds the last key
    EXPECT_FLOAT_EQ(headY(), 2.0f);
    // The state's time runs on after the pose has stopped: 90 frames are 1.5 s of a one-second
    // clip.
    EXPECT_GT(anim.normalizedTime(), 1.0f);
}

TEST_F(AnimatorFixture, CurveTracksEvaluateTheHermiteCurve) {
    AnimationTrack t;
    t.path = "Head";
    t.property = "localScale.x";
    t.curve = AnimationCurve::easeInOut(0, 1, 1, 3);
    AnimatorController c;
    c.states.push_back(state("Pulse", {t}));
    anim.setController(c);
    world.runFrames(15, kFrame);  // 0.25 s: flat tangents give 1 + 2 * (3s^2 - 2s^3)
    // At s = 0.25 this is 1 + 2 * (0.1875 - 0.03125) = 1.3125. A straight line would give 1.5, so
    // the test tells the two apart.
    EXPECT_NEAR(head.transform().localScale().x, 1 + 2 * (3 * 0.0625f - 2 * 0.015625f), 1e-4f);
    EXPECT_FLOAT_EQ(head.transform().localScale().y, 1.0f);  // untouched axes stay
}

TEST_F(AnimatorFixture, PlayStartsAStateFromTheStartOrANormalizedTime) {
    AnimatorController c;
    c.states.push_back(state("Idle", {}));
    c.states.push_back(state("lvlup", {linearTrack("Head", "localPosition.y", {{0, 0}, {2, 4}})}));
    anim.setController(c);
    world.runFrames(3, kFrame);
    anim.play("lvlup");
    world.runFrames(30, kFrame);
    // Half a second into a rise of 4 over two seconds. The three frames spent in Idle do not
    // count.
    EXPECT_NEAR(headY(), 1.0f, 1e-4f);
    anim.play("lvlup");  // already playing: starts over
    world.runFrames(1, kFrame);
    EXPECT_NEAR(anim.stateTime(), kFrame, 1e-6f);
    // The second argument is a share of the clip, not seconds: 0.5 of two seconds starts at 1 s,
    // and the frame that follows adds its own step.
    anim.play("lvlup", 0.5f);
    world.runFrames(1, kFrame);
    EXPECT_NEAR(anim.stateTime(), 1.0f + kFrame, 1e-5f);
    // An unknown name is logged and the state that is playing goes on.
    anim.play("Missing");
    EXPECT_TRUE(anim.isInState("lvlup"));
    EXPECT_TRUE(logs.contains("'Missing'"));
}

TEST_F(AnimatorFixture, TriggerSwitchesOnceAndIsConsumed) {
    AnimatorController c;
    c.parameters = {param("Catch", AnimatorParameterType::Trigger)};
    c.states = {state("Idle", {}, true), state("Catch", {linearTrack("Head", "localPosition.y", {{0, 0}, {1, 1}})})};
    // The way back to Idle has no condition, only an exit time, so it waits for the end of the
    // one-second clip.
    c.transitions = {transition("*", "Catch", {{"Catch", ConditionMode::If, 0}}),
                     transition("Catch", "Idle", {}, true, 1)};
    anim.setController(c);
    world.runFrames(2, kFrame);
    EXPECT_TRUE(anim.isInState("Idle"));

    anim.setTrigger("Catch");
    world.runFrames(1, kFrame);
    EXPECT_TRUE(anim.isInState("Catch"));
    EXPECT_NEAR(anim.stateTime(), kFrame, 1e-6f);  // entered this pass, then advanced by the frame
    EXPECT_FALSE(anim.getBool("Catch"));           // consumed

    world.runFrames(58, kFrame);  // 59/60 s into Catch: still there
    EXPECT_TRUE(anim.isInState("Catch"));
    world.runFrames(2, kFrame);  // passes 1 s: exit time returns it, with the surplus in Idle
    EXPECT_TRUE(anim.isInState("Idle"));
    // 61 frames after entry, less the second spent in Catch, leave one frame for Idle.
    EXPECT_NEAR(anim.stateTime(), kFrame, 1e-5f);
}

TEST_F(AnimatorFixture, UnusedTriggerStaysSetUntilReset) {
    AnimatorController c;
    c.parameters = {param("Go", AnimatorParameterType::Trigger), param("Armed", AnimatorParameterType::Bool)};
    c.states = {state("A", {}, true), state("B", {}, true)};
    // Both conditions must hold. A trigger is used up only by a transition that is taken, so Go is
    // still set after five frames in which Armed was false.
    c.transitions = {transition("A", "B", {{"Armed", ConditionMode::If, 0}, {"Go", ConditionMode::If, 0}})};
    anim.setController(c);
    anim.setTrigger("Go");
    world.runFrames(5, kFrame);
    EXPECT_TRUE(anim.isInState("A"));
    anim.setBool("Armed", true);  // the waiting trigger now completes the conditions
    world.runFrames(1, kFrame);
    EXPECT_TRUE(anim.isInState("B"));

    // Armed is still true, so the reset of Go is all that keeps A from leaving again.
    anim.play("A");
    anim.setTrigger("Go");
    anim.resetTrigger("Go");
    world.runFrames(2, kFrame);
    EXPECT_TRUE(anim.isInState("A"));
}

TEST_F(AnimatorFixture, BoolFloatAndIntConditions) {
    AnimatorController c;
    c.parameters = {param("Open", AnimatorParameterType::Bool), param("Threshhold", AnimatorParameterType::Float),
                    param("Stage", AnimatorParameterType::Int)};
    c.states = {state("Closed", {}, true), state("Opened", {}, true), state("Fist", {}, true),
                state("Third", {}, true)};
    c.transitions = {
        transition("Closed", "Opened", {{"Open", ConditionMode::If, 0}}),
        transition("Opened", "Closed", {{"Open", ConditionMode::IfNot, 0}}),
        transition("Closed", "Fist", {{"Threshhold", ConditionMode::Greater, 0.05f}}),
        transition("Fist", "Third", {{"Stage", ConditionMode::Equals, 3}}),
    };
    anim.setController(c);

    struct Row {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // The rows run in order on one animator, each starting from the state and parameters the row
    // before left, so they cannot be reordered freely. Greater is strict: 0.05 against a threshold
    // of 0.05 stays in Closed, 0.1 moves on.
    const Row rows[] = {
        {"open", [&] { anim.setBool("Open", true); }, "Opened"},
        {"stays while true", [] {}, "Opened"},
        {"close", [&] { anim.setBool("Open", false); }, "Closed"},
        {"float at the threshold", [&] { anim.setFloat("Threshhold", 0.05f); }, "Closed"},
        {"float above", [&] { anim.setFloat("Threshhold", 0.1f); }, "Fist"},
        {"int off by one", [&] { anim.setInteger("Stage", 2); }, "Fist"},
        {"int equal", [&] { anim.setInteger("Stage", 3); }, "Third"},
    };
    for (const Row& r : rows) {
        r.change();
        world.runFrames(1, kFrame);
        EXPECT_EQ(anim.currentState(), r.expected) << r.what;
    }
}

TEST_F(AnimatorFixture, ParametersByHashMatchParametersByName) {
    AnimatorController c;
    c.parameters = {param("Falling", AnimatorParameterType::Trigger)};
    c.states = {state("Run", {}, true), state("Fall", {}, false)};
    c.transitions = {transition("*", "Fall", {{"Falling", ConditionMode::If, 0}})};
    anim.setController(c);
    // The condition names the parameter while the trigger is set by hash, so the switch happens
    // only if both reach the same parameter.
    anim.setTrigger(Animator::stringToHash("Falling"));
    world.runFrames(1, kFrame);
    EXPECT_TRUE(anim.isInState("Fall"));
    EXPECT_NE(Animator::stringToHash("Falling"), Animator::stringToHash("JumpOnWall"));
}

TEST_F(AnimatorFixture, LoopingExitTimeFiresOncePerLoopAtTheExitPoint) {
    AnimatorController c;
    c.parameters = {param("Done", AnimatorParameterType::Bool)};
    c.states = {state("Spin", {}, true, 1.0f), state("Rest", {}, true)};
    // The state can leave only as its time passes the exit point, here 0.5 s, 1.5 s and so on.
    // Done becomes true at 0.667 s, too late for the first, so the state must play on to the
    // second even though the condition holds.
    c.transitions = {transition("Spin", "Rest", {{"Done", ConditionMode::If, 0}}, true, 0.5f)};
    anim.setController(c);
    world.runFrames(40, kFrame);  // 0.667 s: past the exit point while Done was false
    anim.setBool("Done", true);
    world.runFrames(40, kFrame);  // 1.333 s: next exit point still ahead
    EXPECT_TRUE(anim.isInState("Spin"));
    world.runFrames(11, kFrame);  // 1.517 s: passed 1.5
    EXPECT_TRUE(anim.isInState("Rest"));
    // 91 frames are 1.517 s; what lies beyond the exit point at 1.5 s is carried into Rest.
    EXPECT_NEAR(anim.stateTime(), 1.0f / 60, 2e-3f);
}

TEST_F(AnimatorFixture, AnyStateDoesNotRestartItsOwnTargetUnlessAsked) {
    AnimatorController c;
    c.parameters = {param("Sad", AnimatorParameterType::Bool)};
    c.states = {state("Idle", {}, true), state("Sad", {}, true)};
    c.transitions = {transition("*", "Sad", {{"Sad", ConditionMode::If, 0}})};
    anim.setController(c);
    anim.setBool("Sad", true);
    world.runFrames(10, kFrame);
    EXPECT_TRUE(anim.isInState("Sad"));
    EXPECT_NEAR(anim.stateTime(), 10 * kFrame, 1e-5f);  // would stay at one frame if restarted

    // Now the transition fires on each pass while Sad is true. The state starts over every time,
    // and only the last frame's step is left in its time.
    c.transitions[0].canTransitionToSelf = true;
    anim.setController(c);
    anim.setBool("Sad", true);
    world.runFrames(10, kFrame);
    EXPECT_NEAR(anim.stateTime(), kFrame, 1e-5f);
}

TEST_F(AnimatorFixture, EventsFireOncePerPassThroughTheirTime) {
    AnimatorController c;
    AnimatorState s = state("Loop", {}, true, 1.0f);
    // The fields of an event are time, function, string, float and int. One event sits at time 0
    // to check that entering the state and each wrap of the loop fire it.
    s.clip.events = {{0.0f, "Start", "", 0, 0}, {0.5f, "Half", "mid", 2.5f, 7}};
    c.states = {s};
    std::vector<std::string> heard;
    // Handlers are added before the controller is set and must survive the binding.
    anim.onEvent("Start", [&](const AnimationEvent& e) { heard.push_back(e.function); });
    anim.onEvent("Half", [&](const AnimationEvent& e) {
        heard.push_back(e.function + ":" + e.stringParameter + ":" + std::to_string(e.intParameter));
    });
    anim.setController(c);
    world.runFrames(150, kFrame);  // 2.5 s: starts at 0, 1, 2; halves at 0.5, 1.5, 2.5
    const std::vector<std::string> expected = {"Start", "Half:mid:7", "Start", "Half:mid:7", "Start", "Half:mid:7"};
    EXPECT_EQ(heard, expected);

    heard.clear();
    // This goes from 2.5 s, just after a Half, to 4.5 s: starts at 3 and 4, halves at 3.5 and 4.5.
    // The events must come in time order, not grouped by name. Calling advance moves this animator
    // alone, without a world frame.
    anim.advance(2.0f);  // one long pass through two loops still hears each time twice
    const std::vector<std::string> twoLoops = {"Start", "Half:mid:7", "Start", "Half:mid:7"};
    EXPECT_EQ(heard, twoLoops);
}

TEST_F(AnimatorFixture, EventHandlerOfADestroyedOwnerIsSkipped) {
    AnimatorController c;
    AnimatorState s = state("Once", {}, false, 1.0f);
    s.clip.events = {{0.25f, "Fall", "", 0, 0}};
    c.states = {s};
    GameObject& runner = world.createObject("Runner");
    Animator& helper = runner.addComponent<Animator>();  // any component serves as an owner
    int calls = 0;
    // The second argument ties the handler to a component's life: once the owner is destroyed, the
    // handler is not called, so a lambda may capture what belongs to its owner.
    anim.onEvent("Fall", helper, [&](const AnimationEvent&) { ++calls; });
    anim.setController(c);
    world.destroy(runner);
    // Half a second, to be well past the event at 0.25 s.
    world.runFrames(30, kFrame);
    EXPECT_EQ(calls, 0);
    // With its only handler gone, the event is reported like one that never had any.
    EXPECT_TRUE(logs.contains("'Fall' has no handler"));
}

TEST_F(AnimatorFixture, HandlerThatPlaysAnotherStateTakesOver) {
    AnimatorController c;
    AnimatorState a = state("A", {linearTrack("Head", "localPosition.y", {{0, 0}, {1, 1}})}, false, 1.0f);
    a.clip.events = {{0.1f, "Jump", "", 0, 0}};
    c.states = {a, state("B", {linearTrack("Head", "localPosition.y", {{0, 10}, {1, 10}})})};
    anim.onEvent("Jump", [&](const AnimationEvent&) { anim.play("B"); });
    anim.setController(c);
    // Seven frames are 0.117 s, just past the event at 0.1 s. B holds 10 at all times while A
    // would write about 0.1, so the height shows that A's pose is not written over B's after the
    // handler has switched.
    world.runFrames(7, kFrame);
    EXPECT_TRUE(anim.isInState("B"));
    EXPECT_FLOAT_EQ(headY(), 10.0f);
}

TEST_F(AnimatorFixture, RebindRestoresTheStartingPoseAndDefaults) {
    // Set before the controller is bound, so this is the pose that rebind must return to. Being
    // 0.5, it cannot be mistaken for a reset to zero.
    head.transform().setLocalPosition({0, 0.5f, 0});
    GameObject& lid = world.createObject("Lid", &customer.transform());
    AnimatorController c;
    c.parameters = {param("GifOpen", AnimatorParameterType::Trigger), param("Open", AnimatorParameterType::Bool)};
    c.parameters[1].defaultBool = false;
    c.states = {state("Closed", {}, true),
                state("Opening", {linearTrack("Head", "localPosition.y", {{0, 0.5f}, {1, 3}}),
                                  linearTrack("Head", "localEulerAngles.y", {{0, 0}, {1, 90}}),
                                  linearTrack("Lid", "active", {{0, 1}, {0.5f, 0}})})};
    c.transitions = {transition("Closed", "Opening", {{"GifOpen", ConditionMode::If, 0}})};
    anim.setController(c);
    anim.setTrigger("GifOpen");
    anim.setBool("Open", true);
    world.runFrames(60, kFrame);
    ASSERT_TRUE(anim.isInState("Opening"));
    // An "active" track switches the object itself; its value is 0 from 0.5 s on.
    EXPECT_FALSE(lid.activeSelf());
    EXPECT_NEAR(head.transform().localEulerAngles().y, 90.0f, 0.1f);

    // No frame runs after this call: the state, the pose and the parameters must all be back when
    // it returns.
    anim.rebind();
    EXPECT_TRUE(anim.isInState("Closed"));
    EXPECT_FLOAT_EQ(headY(), 0.5f);
    EXPECT_NEAR(head.transform().localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(lid.activeSelf());
    EXPECT_FALSE(anim.getBool("Open"));
}

TEST_F(AnimatorFixture, DeactivationRestartsTheDefaultStateButKeepsParameters) {
    AnimatorController c;
    c.parameters = {param("GiftAvailable", AnimatorParameterType::Bool), param("Pop", AnimatorParameterType::Trigger)};
    c.states = {state("Open", {linearTrack("Head", "localScale.x", {{0, 0}, {0.5f, 1}})}), state("Shine", {}, true)};
    c.transitions = {transition("Open", "Shine", {{"Pop", ConditionMode::If, 0}})};
    anim.setController(c);
    world.runFrames(40, kFrame);
    anim.setBool("GiftAvailable", true);
    // No frame runs between setting Pop and the deactivation, so no transition can have used the
    // trigger up; if it is gone afterwards, the deactivation cleared it.
    anim.setTrigger("Pop");
    customer.setActive(false);
    customer.setActive(true);
    world.runFrames(1, kFrame);
    EXPECT_TRUE(anim.isInState("Open"));  // the trigger did not survive the deactivation
    EXPECT_NEAR(anim.stateTime(), kFrame, 1e-6f);
    EXPECT_TRUE(anim.getBool("GiftAvailable"));

    anim.setEnabled(false);  // a disabled animator holds its pose and time
    world.runFrames(10, kFrame);
    EXPECT_NEAR(anim.stateTime(), kFrame, 1e-6f);
}

TEST_F(AnimatorFixture, RootMotionMovesTheObjectByTheClipsDeltas) {
    AnimatorController c;
    // The empty path puts the track on the animator's own object, which is the one root motion
    // moves.
    c.states = {state("Jump", {linearTrack("", "localPosition.z", {{0, 0}, {1, 2}})}, true, 1.0f)};
    customer.transform().setLocalPosition({5, 0, 0});
    customer.transform().setLocalEulerAngles({0, 90, 0});  // facing +X
    anim.applyRootMotion = true;
    anim.setController(c);
    world.runFrames(90, kFrame);  // 1.5 loops: 3 units along the facing direction
    // Turned by 90 degrees, the clip's forward is world +X: 5 + 1.5 * 2 = 8. The jump from 2 back
    // to 0 at the loop's end must not count as movement, or the object would have gained only 1.
    EXPECT_NEAR(customer.transform().position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(customer.transform().position().z, 0.0f, 1e-3f);

    anim.applyRootMotion = false;  // off: the same track sets the position outright
    world.runFrames(15, kFrame);     // 1.75 s: three quarters into the loop
    // Three quarters of the way from 0 to 2, with nothing added from the distance covered before.
    EXPECT_NEAR(customer.transform().localPosition().z, 1.5f, 1e-3f);
}

TEST_F(AnimatorFixture, FloatChannelsAreReadableAndOfferedToWriters) {
    std::vector<std::string> written;
    // A writer returns true for a property it takes and false for one it leaves. This one takes
    // only names that start with "material.", so Threshhold can be read as a channel but never
    // reaches the list.
    world.requireSystem<AnimatorSystem>().addPropertyWriter([&](GameObject& go, std::string_view p, float v) {
        if (p.rfind("material.", 0) != 0) return false;
        written.push_back(go.name + " " + std::string(p) + "=" + std::to_string(static_cast<int>(v * 10)));
        return true;
    });
    AnimatorController c;
    c.states = {state("Flash", {linearTrack("Head", "material._Color.a", {{0, 0}, {1, 1}}),
                                linearTrack("", "Threshhold", {{0, 0.1f}, {1, 0.1f}})})};
    anim.setController(c);
    world.runFrames(30, kFrame);
    EXPECT_NEAR(anim.channel("material._Color.a", "Head"), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(anim.channel("Threshhold"), 0.1f);
    // The third argument is the answer for a channel that does not exist.
    EXPECT_FLOAT_EQ(anim.channel("Unknown", "", -1), -1.0f);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "Head material._Color.a=5");
}

TEST_F(AnimatorFixture, BrokenControllerIsReportedAndTheRestRuns) {
    AnimatorController c;
    c.parameters = {param("Go", AnimatorParameterType::Trigger)};
    // Idle's three tracks each fail in their own way: no child of that name, no such property, and
    // no keys. None of them may stop the state from running.
    c.states = {state("Idle", {linearTrack("Nobody", "localPosition.x", {{0, 1}}),
                               linearTrack("Head", "localPositon.y", {{0, 1}}), linearTrack("Head", "localScale.y", {})},
                      true),
                state("Idle", {}), state("Wave", {linearTrack("Head", "localPosition.y", {{0, 3}})})};
    // Only the last transition can be used. The others lead to an unknown state, compare a trigger
    // with Greater, have neither condition nor exit time, or name an unknown parameter.
    c.transitions = {transition("Idle", "Nowhere", {{"Go", ConditionMode::If, 0}}),
                     transition("Idle", "Wave", {{"Go", ConditionMode::Greater, 1}}),
                     transition("Idle", "Wave", {}),
                     transition("Idle", "Wave", {{"Missing", ConditionMode::If, 0}}),
                     transition("Idle", "Wave", {{"Go", ConditionMode::If, 0}})};
    // With an unknown default the animator must still start in Idle: all the transitions leave
    // from there, so Wave cannot be reached otherwise.
    c.defaultState = "Absent";
    anim.setController(c);
    anim.setTrigger("Go");
    anim.setFloat("Go", 1);  // wrong type: reported, ignored
    world.runFrames(1, kFrame);
    EXPECT_TRUE(anim.isInState("Wave"));
    EXPECT_FLOAT_EQ(headY(), 3.0f);
    // Each text is a piece of the message for one of the faults above, so a fault that is dropped
    // in silence fails under its own name.
    for (const char* text : {"'Nowhere'", "localPositon.y", "no keys", "duplicate", "Greater does not fit",
                             "could never fire", "'Missing'", "'Absent'", "'Nobody'", "setFloat"})
        EXPECT_TRUE(logs.contains(text)) << text;
}

TEST_F(AnimatorFixture, AssigningTheControllerFieldBindsItOnTheNextPass) {
    AnimatorController c;
    c.states = {state("A", {}), state("B", {})};
    anim.setController(c);
    // Leaves the first controller in a state that the second does not have, so the switch also has
    // to drop the current state.
    anim.play("B");
    world.runFrames(1, kFrame);

    AnimatorController other;
    other.states = {state("Only", {linearTrack("Head", "localPosition.y", {{0, 4}})})};
    anim.controller = other;  // no setController: the pass notices
    world.runFrames(1, kFrame);
    EXPECT_TRUE(anim.isInState("Only"));
    EXPECT_FLOAT_EQ(headY(), 4.0f);
}

TEST(AnimatorClone, CloneRunsItsOwnStateOnItsOwnChildren) {
    World world;
    GameObject& original = world.createObject("Gate");
    GameObject& arm = world.createObject("Arm", &original.transform());
    Animator& anim = original.addComponent<Animator>();
    AnimatorController c;
    c.states = {state("Swing", {linearTrack("Arm", "localPosition.x", {{0, 0}, {1, 1}})})};
    anim.setController(c);
    world.runFrames(30, kFrame);

    // Copied half a second into Swing, so a clone that took over the original's time would show at
    // once.
    GameObject& copy = world.instantiate(original);
    world.runFrames(6, kFrame);
    // The original has run 30 + 6 frames and stands at 0.6, undisturbed by its copy.
    EXPECT_NEAR(arm.transform().localPosition().x, 36 * kFrame, 1e-4f);
    // Reached through the copy's transform, because both arms have the same name.
    GameObject& copyArm = copy.transform().child(0)->gameObject();
    EXPECT_NEAR(copyArm.transform().localPosition().x, 6 * kFrame, 1e-4f);  // started over, on its own arm
}

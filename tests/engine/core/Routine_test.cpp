/*
 * Tests coroutine routines and named delayed calls, which a world resumes as its frames are
 * stepped. The short tests start a routine on a Sequencer, step the world by known amounts, and
 * compare what the routine logged and in which frame. The large test makes a random but repeatable
 * Plan and plays it twice: Stage runs it through the engine, and Rule works out the same play with
 * a plain loop. Both log each resume as frame and routine, and the logs must agree after each
 * frame. Stage and Rule therefore have to do the steps of a resume in the same order.
 */
#include <gtest/gtest.h>

#include "Spy.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/Random.h"

using V = std::vector<std::string>;

namespace {

class Sequencer : public eng::ComponentOf<Sequencer> {
public:
    // Filled by the routines below as they pass each point; frames holds the frame number in which
    // a wait ended.
    std::vector<std::string> log;
    std::vector<std::uint64_t> frames;

    eng::Routine waitSeconds(double s) {
        log.push_back("begin");
        co_await eng::seconds(s);
        log.push_back("end");
        frames.push_back(time().frameCount);
    }
    eng::Routine waitFrame() {
        co_await eng::nextFrame();
        frames.push_back(time().frameCount);
    }
    eng::Routine inner() {
        log.push_back("inner-begin");
        co_await eng::nextFrame();
        log.push_back("inner-end");
    }
    eng::Routine outer() {
        log.push_back("outer-begin");
        // Awaiting another routine runs it up to its own first wait, and suspends this one until
        // the inner one has ended.
        co_await inner();
        log.push_back("outer-end");
    }
    bool flag = false;
    eng::Routine waitFlag() {
        // The condition reads the member each time it is tested, so a test can set flag while the
        // routine is waiting.
        co_await eng::until([this] { return flag; });
        log.push_back("flag");
    }
    eng::Routine ticker() {
        // Has no end of its own, so it shows whether something else stopped it.
        for (;;) {
            co_await eng::nextFrame();
            log.push_back("tick");
        }
    }
    eng::Routine waitUnscaled(double s) {
        co_await eng::secondsUnscaled(s);
        log.push_back("unscaled");
    }
};

// Members are initialized in the order they are declared: go needs world, and seq needs go.
struct Fixture {
    eng::World world;
    eng::GameObject& go = world.createObject("Seq");
    Sequencer& seq = go.addComponent<Sequencer>();
};

}  // namespace

TEST(Routine, ZeroSecondsLastsUntilTheNextFrame) {
    Fixture f;
    f.world.step(0.016f);  // frame 1
    f.seq.startRoutine(f.seq.waitSeconds(0));
    EXPECT_EQ(f.seq.log, (V{"begin"}));  // runs at once up to the wait
    f.world.step(0.016f);
    EXPECT_EQ(f.seq.log, (V{"begin", "end"}));
    EXPECT_EQ(f.seq.frames, (std::vector<std::uint64_t>{2}));
}

TEST(Routine, SecondsFollowScaledTime) {
    struct Row {
        float scale;
        double wait;
        // At scale 0.5 a 10 ms frame adds 5 ms of scaled time, so a 0.1 s wait takes 20 frames. At
        // scale 0 scaled time stands still and the wait never ends.
        int framesAt10ms;  // frames of 10 ms real time until it ends; -1 never (within 100)
    };
    const Row rows[] = {{1.0f, 0.1, 10}, {0.5f, 0.1, 20}, {0.0f, 0.1, -1}};
    for (const Row& r : rows) {
        Fixture f;
        f.world.setTimeScale(r.scale);
        f.seq.startRoutine(f.seq.waitSeconds(r.wait));
        int frames = 0;
        // The second log entry marks the end of the wait; the limit of 100 frames stops the loop
        // for the row that never ends.
        while (f.seq.log.size() < 2 && frames < 100) {
            f.world.step(0.01f);
            ++frames;
        }
        if (r.framesAt10ms < 0) EXPECT_EQ(f.seq.log.size(), 1u) << "scale " << r.scale;
        else EXPECT_EQ(frames, r.framesAt10ms) << "scale " << r.scale;
    }
}

TEST(Routine, UnscaledSecondsIgnoreTheTimeScale) {
    Fixture f;
    f.world.setTimeScale(0);
    f.seq.startRoutine(f.seq.waitUnscaled(0.05));
    // Four frames make 0.04 s, short of the 0.05 s wait; the next two bring it to 0.06 s.
    f.world.runFrames(4, 0.01f);
    EXPECT_TRUE(f.seq.log.empty());
    f.world.runFrames(2, 0.01f);
    EXPECT_EQ(f.seq.log, (V{"unscaled"}));
}

TEST(Routine, NestedRoutineResumesItsParentWhenItEnds) {
    Fixture f;
    f.seq.startRoutine(f.seq.outer());
    EXPECT_EQ(f.seq.log, (V{"outer-begin", "inner-begin"}));
    // One frame is enough for both: the inner routine resumes and ends, and the outer one goes on
    // at once.
    f.world.step(0.01f);
    EXPECT_EQ(f.seq.log, (V{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routine, UntilAlreadyTrueGoesOnWithoutWaiting) {
    Fixture f;
    f.seq.flag = true;
    f.seq.startRoutine(f.seq.waitFlag());
    // No frame has been stepped, so the condition was tested as soon as it was awaited.
    EXPECT_EQ(f.seq.log, (V{"flag"}));

    Fixture g;
    g.seq.startRoutine(g.seq.waitFlag());
    g.world.runFrames(3, 0.01f);
    EXPECT_TRUE(g.seq.log.empty());
    g.seq.flag = true;
    g.world.step(0.01f);
    EXPECT_EQ(g.seq.log, (V{"flag"}));
}

TEST(Routine, DeactivationEndsRoutinesButDisablingDoesNot) {
    Fixture f;
    f.seq.startRoutine(f.seq.ticker());
    f.world.step(0.01f);
    // A disabled component's routines go on, so the second step adds a second tick.
    f.seq.setEnabled(false);
    f.world.step(0.01f);
    EXPECT_EQ(f.seq.log, (V{"tick", "tick"}));
    // Switched off and on with no frame in between: the ticker is ended by the deactivation
    // itself, and activating again doesn't bring it back.
    f.go.setActive(false);
    f.go.setActive(true);
    f.world.runFrames(3, 0.01f);
    EXPECT_EQ(f.seq.log, (V{"tick", "tick"}));
}

TEST(Routine, StartingOnAnInactiveObjectIsRefused) {
    Fixture f;
    std::vector<std::string> errors;
    auto old = eng::log::setSink([&](eng::log::Level, std::string_view s) { errors.emplace_back(s); });
    f.go.setActive(false);
    auto handle = f.seq.startRoutine(f.seq.ticker());
    // The sink writes to a local vector, so the old one is put back before the checks, where a
    // failed ASSERT would leave the function early.
    eng::log::setSink(old);
    EXPECT_FALSE(handle.running());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inactive"), std::string::npos);
}

TEST(Routine, HandleStopsOneAndStopAllStopsEvery) {
    Fixture f;
    auto a = f.seq.startRoutine(f.seq.ticker());
    auto b = f.seq.startRoutine(f.seq.waitFrame());
    // Stopped before its first frame, the ticker never logs, while the other routine on the same
    // component is left alone.
    f.seq.stopRoutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    f.world.step(0.01f);
    EXPECT_TRUE(f.seq.log.empty());
    EXPECT_EQ(f.seq.frames.size(), 1u);

    f.seq.startRoutine(f.seq.ticker());
    f.seq.startRoutine(f.seq.ticker());
    f.seq.stopAllRoutines();
    f.world.step(0.01f);
    EXPECT_TRUE(f.seq.log.empty());
}

TEST(Routine, SceneReloadEndsRoutinesOfSceneObjectsOnly) {
    eng::World world;
    Sequencer* sceneSeq = nullptr;
    world.registerScene("s", [&](eng::World& w) { sceneSeq = &w.createObject("S").addComponent<Sequencer>(); });
    world.loadSceneNow("s");
    auto& keeper = world.createObject("Keeper");
    auto& keep = keeper.addComponent<Sequencer>();
    world.dontDestroyOnLoad(keeper);
    // The reload runs the builder again, which points sceneSeq at the new component. This
    // reference goes on watching the first one.
    eng::Ref<Sequencer> first(sceneSeq);
    auto sceneHandle = sceneSeq->startRoutine(sceneSeq->ticker());
    keep.startRoutine(keep.ticker());
    world.reloadScene();
    // The scene is replaced during this step, yet the keeper's routine ticks in it and in the next
    // one, which makes the two ticks expected.
    world.step(0.01f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(sceneHandle.running());
    world.step(0.01f);
    EXPECT_EQ(keep.log, (V{"tick", "tick"}));
}

namespace {

// A scripted routine: each step is a wait and what to do once it is over.
struct Step {
    enum class Wait { Frame, Seconds, Unscaled, Resumes } wait = Wait::Frame;
    double amount = 0;  // seconds, or for Resumes how many more resumes (of anyone) to wait for
    // For these three, -1 means nothing to do. Stage::act and Rule::postUpdate both carry them out
    // as stop, stopOwner, spawn, and that order has to stay the same in both.
    int stop = -1;      // then stop this routine
    int stopOwner = -1;  // then stop every routine of this owner
    int spawn = -1;     // then start this routine
};

struct Plan {
    std::vector<std::vector<Step>> scripts;  // by routine
    std::vector<int> owners;                 // by routine
    int startedFirst = 0;                    // routines [0, startedFirst) start before the first frame
};

// A seeded mix of every kind of wait, with stops and starts from inside routines.
Plan randomPlan(std::uint64_t seed, int owners, int startedFirst, int spawned) {
    // The same seed gives the same plan. Adding, removing or moving a draw below changes what
    // follows it, and with it the totals that the large test expects at its end.
    eng::Random rng(seed);
    const double seconds[] = {0, 0.01, 0.016, 0.02, 0.05, 0.2};
    const double unscaled[] = {0, 0.03, 0.1};
    Plan plan;
    plan.startedFirst = startedFirst;
    const int total = startedFirst + spawned;
    for (int who = 0; who < total; ++who) {
        plan.owners.push_back(rng.range(0, owners));
        std::vector<Step> script(static_cast<std::size_t>(rng.range(5, 40)));
        for (Step& s : script) {
            // Shares out the waits as about 25% Frame, 35% Seconds, 15% Unscaled and 25% Resumes;
            // a draw of 0.5, for example, gives Seconds.
            const float kind = rng.value();
            if (kind < 0.25f) {
                s.wait = Step::Wait::Frame;
            } else if (kind < 0.6f) {
                s.wait = Step::Wait::Seconds;
                // The bound is the number of entries in the array and has to change with it.
                s.amount = seconds[rng.range(0, 6)];
            } else if (kind < 0.75f) {
                s.wait = Step::Wait::Unscaled;
                s.amount = unscaled[rng.range(0, 3)];
            } else {
                s.wait = Step::Wait::Resumes;
                // At least 1, because until() goes straight on when its condition already holds,
                // while Rule never ends a wait in the frame where it began.
                s.amount = rng.range(1, 20);
            }
            if (rng.value() < 0.01f) s.stop = rng.range(0, total);
            if (rng.value() < 0.002f) s.stopOwner = rng.range(0, owners);
        }
        plan.scripts.push_back(std::move(script));
    }
    for (int who = startedFirst; who < total; ++who) {  // each started by a step of an earlier routine
        // The draw stays below who, so routine 80 is started by one of 0 to 79, and no routine can
        // start itself or form a ring. A step holds one spawn, so a later pick of the same step
        // replaces the earlier one.
        auto& script = plan.scripts[static_cast<std::size_t>(rng.range(0, who))];
        script[static_cast<std::size_t>(rng.range(0, static_cast<int>(script.size())))].spawn = who;
    }
    return plan;
}

using ResumeLog = std::vector<std::pair<std::uint64_t, int>>;  // frame, routine

// Declared ahead because Performer keeps a pointer to it; perform() uses its members and is
// therefore defined after Stage.
struct Stage;

class Performer : public eng::ComponentOf<Performer> {
public:
    Stage* stage = nullptr;
    eng::Routine perform(int who);
};

// The plan played by the engine.
struct Stage {
    // Held by reference, so the plan has to outlive the stage.
    const Plan& plan;
    eng::World world;
    std::vector<Performer*> owners;
    // Indexed by routine number and sized for the whole plan at once, so a routine that has not
    // started yet already has an empty handle.
    std::vector<eng::RoutineHandle> handles;
    ResumeLog log;
    long resumes = 0;

    Stage(const Plan& p, int ownerCount) : plan(p), handles(p.scripts.size()) {
        for (int i = 0; i < ownerCount; ++i) {
            owners.push_back(&world.createObject("Owner" + std::to_string(i)).addComponent<Performer>());
            // Must be set before the first start() below, because perform() runs up to its first
            // wait inside startRoutine and reads stage on the way.
            owners.back()->stage = this;
        }
        for (int who = 0; who < plan.startedFirst; ++who) start(who);
    }
    Performer& ownerOf(int who) { return *owners[static_cast<std::size_t>(plan.owners[static_cast<std::size_t>(who)])]; }
    void start(int who) { handles[static_cast<std::size_t>(who)] = ownerOf(who).startRoutine(ownerOf(who).perform(who)); }
    void act(const Step& s) {
        // The target may not have started yet or may be over already. Rule::stop then changes
        // nothing that matters, so this call must have no effect either.
        if (s.stop >= 0) ownerOf(s.stop).stopRoutine(handles[static_cast<std::size_t>(s.stop)]);
        if (s.stopOwner >= 0) owners[static_cast<std::size_t>(s.stopOwner)]->stopAllRoutines();
        if (s.spawn >= 0) start(s.spawn);
    }
};

eng::Routine Performer::perform(int who) {
    Stage& st = *stage;
    for (const Step& s : st.plan.scripts[static_cast<std::size_t>(who)]) {
        switch (s.wait) {
            case Step::Wait::Frame: co_await eng::nextFrame(); break;
            case Step::Wait::Seconds: co_await eng::seconds(s.amount); break;
            case Step::Wait::Unscaled: co_await eng::secondsUnscaled(s.amount); break;
            case Step::Wait::Resumes: {
                // The goal is fixed when the wait begins: with 40 resumes so far and an amount of
                // 5 it is 45, whichever routines make them.
                const long target = st.resumes + static_cast<long>(s.amount);
                auto wait = eng::until([&st, target] { return st.resumes >= target; });
                co_await wait;
                break;
            }
        }
        st.log.emplace_back(time().frameCount, who);
        // Counted before act(), so that a routine started there measures its wait from the new
        // total, as it does in Rule.
        ++st.resumes;
        // May stop the routine that is running right now, by its number or through its owner.
        st.act(s);
    }
}

// The same plan played by the rule as the engine documents it: in the
// post-update slot of each frame, every routine started before the slot whose
// wait is over resumes, in start order, each tested at its turn.
struct Rule {
    struct Running {
        int who;
        std::size_t step = 0;  // the step whose wait is on
        std::uint64_t began = 0;
        // What it means depends on the wait: a scaled time, an unscaled time or a total of
        // resumes. Frame waits don't use it.
        double target = 0;
        bool alive = true;
    };
    const Plan& plan;
    std::vector<Running> inStartOrder;
    ResumeLog log;
    long resumes = 0;
    int stops = 0, ownerStops = 0, spawns = 0;  // what the play went through

    void begin(Running& r, const eng::Time& t) {
        const auto& script = plan.scripts[static_cast<std::size_t>(r.who)];
        if (r.step == script.size()) {
            // A finished routine stays in the list as a dead entry, so the positions postUpdate()
            // is walking over don't shift.
            r.alive = false;
            return;
        }
        const Step& s = script[r.step];
        r.began = t.frameCount;
        if (s.wait == Step::Wait::Seconds) r.target = t.time + s.amount;
        if (s.wait == Step::Wait::Unscaled) r.target = t.unscaledTime + s.amount;
        if (s.wait == Step::Wait::Resumes) r.target = static_cast<double>(resumes) + s.amount;
    }
    void start(int who, const eng::Time& t) {
        inStartOrder.push_back({who});
        begin(inStartOrder.back(), t);
    }
    bool due(const Running& r, const eng::Time& t) const {
        // No wait ends in the frame where it began, not even one of 0 seconds: begun in frame 7,
        // it is due in frame 8 at the earliest.
        if (t.frameCount <= r.began) return false;
        const Step& s = plan.scripts[static_cast<std::size_t>(r.who)][r.step];
        switch (s.wait) {
            case Step::Wait::Frame: return true;
            // Summed frame times can land a hair below the target, and the tolerance keeps that
            // from costing an extra frame.
            case Step::Wait::Seconds: return t.time + eng::kTimeEpsilon >= r.target;
            case Step::Wait::Unscaled: return t.unscaledTime + eng::kTimeEpsilon >= r.target;
            // The total includes resumes made earlier in this same slot, so one routine can make a
            // later one due in the same frame.
            case Step::Wait::Resumes: return static_cast<double>(resumes) >= r.target;
        }
        return false;
    }
    void stop(int who) {
        for (Running& r : inStartOrder)
            if (r.who == who) r.alive = false;
    }
    void postUpdate(const eng::Time& t) {
        // Taken once before the loop: routines started during it are added behind this point and
        // first looked at in the next frame.
        const std::size_t startedBefore = inStartOrder.size();
        for (std::size_t i = 0; i < startedBefore; ++i) {
            // Tested at its turn, not up front, so a stop made by an earlier routine in this slot
            // still counts.
            if (!inStartOrder[i].alive || !due(inStartOrder[i], t)) continue;
            const int who = inStartOrder[i].who;
            // Moves on to the next step, the one begin() will read. The reference points into the
            // plan, so it stays valid when start() makes the list grow.
            const Step& s = plan.scripts[static_cast<std::size_t>(who)][inStartOrder[i].step++];
            log.emplace_back(t.frameCount, who);
            ++resumes;
            if (s.stop >= 0) stop(s.stop), ++stops;
            if (s.stopOwner >= 0) {
                ++ownerStops;
                // Covers the routine now resuming too if it has this owner; it then gets no new
                // wait at the end of the loop.
                for (std::size_t w = 0; w < plan.owners.size(); ++w)
                    if (plan.owners[w] == s.stopOwner) stop(static_cast<int>(w));
            }
            if (s.spawn >= 0) start(s.spawn, t), ++spawns;
            if (inStartOrder[i].alive) begin(inStartOrder[i], t);  // push_back may have moved it
        }
    }
};

}  // namespace

// Over a thousand resumes of every kind of wait, with time scale changes, stops and
// starts from inside routines: the engine resumes exactly what the rule says, in
// its order, frame by frame.
TEST(Routine, DueRoutinesResumeInStartOrderWhateverTheyWaitedFor) {
    const int owners = 5;
    const Plan plan = randomPlan(21, owners, 80, 40);
    // The constructor already starts the first 80 routines, and the loop below starts the same
    // ones in the rule in the same order, before a frame has run.
    Stage stage(plan, owners);
    // The values follow the order of Rule's members: nothing running, an empty log, and the counts
    // at zero.
    Rule rule{plan, {}, {}, 0, 0, 0, 0};
    for (int who = 0; who < plan.startedFirst; ++who) rule.start(who, stage.world.time());

    eng::Random rng(8);
    const float steps[] = {0.004f, 0.0167f, 0.02f, 0.05f};
    for (int frame = 1; frame <= 400; ++frame) {
        // Scaled time stands still in frames 101 to 120 and runs at half speed in frames 201 to
        // 250.
        stage.world.setTimeScale(frame > 100 && frame <= 120 ? 0.0f : frame > 200 && frame <= 250 ? 0.5f : 1.0f);
        stage.world.step(steps[rng.range(0, 4)]);
        // Comes after the step, so the rule sees the frame number and times of the frame the
        // engine has just played.
        rule.postUpdate(stage.world.time());
        // Stops at the first frame that differs, since the logs only grow and would differ in each
        // later one as well.
        ASSERT_EQ(stage.log, rule.log) << "frame " << frame;
    }
    // These totals make sure the plan really went through many resumes, stops and starts; two
    // short logs could agree and prove little.
    EXPECT_GT(rule.log.size(), 1000u);
    EXPECT_GT(rule.stops, 5);
    EXPECT_GT(rule.ownerStops, 0);
    EXPECT_GT(rule.spawns, 10);
}

// Many stopped while they wait for time (their deadlines are cleared out in
// bulk): none of them resumes, and the ones left keep their times.
TEST(Routine, RoutinesStoppedWhileWaitingForTimeNeverResume) {
    Fixture f;
    Sequencer& other = f.go.addComponent<Sequencer>();
    std::vector<eng::RoutineHandle> handles;
    // Waits run from 0 to 0.06 s in a cycle of seven, so many routines share each deadline.
    for (int i = 0; i < 1000; ++i) handles.push_back(f.seq.startRoutine(f.seq.waitSeconds(0.01 * (i % 7))));
    other.startRoutine(other.waitSeconds(0.1));
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (i != 500) f.seq.stopRoutine(handles[i]);
    f.world.runFrames(5, 0.01f);  // 0.05 s: routine 500 waits 500 % 7 = 3 frames
    EXPECT_EQ(f.seq.frames, (std::vector<std::uint64_t>{3}));
    // Ten frames make 0.1 s, when the routine on the second component is due. It must be on time
    // although 999 others were removed around it.
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(other.frames, (std::vector<std::uint64_t>{10}));
    EXPECT_EQ(f.world.routines().count(), 0u);
}

TEST(Invoke, RunsAfterItsDelayAndCancelsByName) {
    Fixture f;
    std::vector<std::string> calls;
    f.seq.invoke("A", 0.1f, [&] { calls.push_back("A"); });
    f.seq.invoke("B", 0.05f, [&] { calls.push_back("B"); });
    f.seq.invoke("C", 0.05f, [&] { calls.push_back("C"); });
    // C has the same delay as B, so only the name decides which of them is dropped.
    f.seq.cancelInvoke("C");
    EXPECT_TRUE(f.seq.isInvoking("A"));
    EXPECT_FALSE(f.seq.isInvoking("C"));
    f.world.runFrames(4, 0.01f);
    EXPECT_TRUE(calls.empty());
    f.world.runFrames(1, 0.01f);
    EXPECT_EQ(calls, (V{"B"}));
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(calls, (V{"B", "A"}));
    EXPECT_FALSE(f.seq.isInvoking("A"));

    f.seq.invoke("X", 0.01f, [&] { calls.push_back("X"); });
    f.seq.invokeRepeating("R", 0.01f, 0.01f, [&] { calls.push_back("R"); });
    // Without a name it drops both the single call and the repeating one.
    f.seq.cancelInvoke();
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(calls, (V{"B", "A"}));
}

TEST(Invoke, SurvivesDeactivationAndDiesWithTheComponent) {
    Fixture f;
    int calls = 0;
    f.seq.invoke("A", 0.02f, [&] { ++calls; });
    // Unlike routines, delayed calls keep running while the object is inactive.
    f.go.setActive(false);
    f.world.runFrames(3, 0.01f);
    EXPECT_EQ(calls, 1);
    f.seq.invoke("B", 0.02f, [&] { ++calls; });
    // The component goes at the end of the next frame, 0.01 s in, before the call is due at 0.02
    // s.
    f.world.destroy(f.seq);
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(calls, 1);
}

TEST(Invoke, ZeroDelayWaitsForTheNextFrameAndFreezesAtScaleZero) {
    Fixture f;
    int calls = 0;
    f.world.step(0.01f);
    f.seq.invoke("A", 0, [&] { ++calls; });
    // Even with no delay the call is not made inside invoke(); it waits for the next step.
    EXPECT_EQ(calls, 0);
    f.world.step(0.01f);
    EXPECT_EQ(calls, 1);
    f.world.setTimeScale(0);
    f.seq.invoke("B", 0.01f, [&] { ++calls; });
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(calls, 1);
}

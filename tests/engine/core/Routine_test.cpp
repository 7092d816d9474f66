#include <gtest/gtest.h>

#include "Spy.h"
#include "engine/core/Log.h"

using V = std::vector<std::string>;

namespace {

class Sequencer : public eng::ComponentOf<Sequencer> {
public:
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
        co_await inner();
        log.push_back("outer-end");
    }
    bool flag = false;
    eng::Routine waitFlag() {
        co_await eng::until([this] { return flag; });
        log.push_back("flag");
    }
    eng::Routine ticker() {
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
        int framesAt10ms;  // frames of 10 ms real time until it ends; -1 never (within 100)
    };
    const Row rows[] = {{1.0f, 0.1, 10}, {0.5f, 0.1, 20}, {0.0f, 0.1, -1}};
    for (const Row& r : rows) {
        Fixture f;
        f.world.setTimeScale(r.scale);
        f.seq.startRoutine(f.seq.waitSeconds(r.wait));
        int frames = 0;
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
    f.world.runFrames(4, 0.01f);
    EXPECT_TRUE(f.seq.log.empty());
    f.world.runFrames(2, 0.01f);
    EXPECT_EQ(f.seq.log, (V{"unscaled"}));
}

TEST(Routine, NestedRoutineResumesItsParentWhenItEnds) {
    Fixture f;
    f.seq.startRoutine(f.seq.outer());
    EXPECT_EQ(f.seq.log, (V{"outer-begin", "inner-begin"}));
    f.world.step(0.01f);
    EXPECT_EQ(f.seq.log, (V{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routine, UntilAlreadyTrueGoesOnWithoutWaiting) {
    Fixture f;
    f.seq.flag = true;
    f.seq.startRoutine(f.seq.waitFlag());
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
    f.seq.setEnabled(false);
    f.world.step(0.01f);
    EXPECT_EQ(f.seq.log, (V{"tick", "tick"}));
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
    eng::log::setSink(old);
    EXPECT_FALSE(handle.running());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inactive"), std::string::npos);
}

TEST(Routine, HandleStopsOneAndStopAllStopsEvery) {
    Fixture f;
    auto a = f.seq.startRoutine(f.seq.ticker());
    auto b = f.seq.startRoutine(f.seq.waitFrame());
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
    eng::Ref<Sequencer> first(sceneSeq);
    auto sceneHandle = sceneSeq->startRoutine(sceneSeq->ticker());
    keep.startRoutine(keep.ticker());
    world.reloadScene();
    world.step(0.01f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(sceneHandle.running());
    world.step(0.01f);
    EXPECT_EQ(keep.log, (V{"tick", "tick"}));
}

TEST(Invoke, RunsAfterItsDelayAndCancelsByName) {
    Fixture f;
    std::vector<std::string> calls;
    f.seq.invoke("A", 0.1f, [&] { calls.push_back("A"); });
    f.seq.invoke("B", 0.05f, [&] { calls.push_back("B"); });
    f.seq.invoke("C", 0.05f, [&] { calls.push_back("C"); });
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
    f.seq.cancelInvoke();
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(calls, (V{"B", "A"}));
}

TEST(Invoke, SurvivesDeactivationAndDiesWithTheComponent) {
    Fixture f;
    int calls = 0;
    f.seq.invoke("A", 0.02f, [&] { ++calls; });
    f.go.setActive(false);
    f.world.runFrames(3, 0.01f);
    EXPECT_EQ(calls, 1);
    f.seq.invoke("B", 0.02f, [&] { ++calls; });
    f.world.destroy(f.seq);
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(calls, 1);
}

TEST(Invoke, ZeroDelayWaitsForTheNextFrameAndFreezesAtScaleZero) {
    Fixture f;
    int calls = 0;
    f.world.step(0.01f);
    f.seq.invoke("A", 0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    f.world.step(0.01f);
    EXPECT_EQ(calls, 1);
    f.world.setTimeScale(0);
    f.seq.invoke("B", 0.01f, [&] { ++calls; });
    f.world.runFrames(5, 0.01f);
    EXPECT_EQ(calls, 1);
}

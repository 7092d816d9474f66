/*
 * Checks one tween through its handle: which settings lock, what callbacks fire, and what pause
 * and kill leave behind. Each tween drives a plain float through its own TweenSystem, so time
 * passes only when a test calls update with seconds. Most runs go from 0 to 10 in one second, with
 * linear ease wherever a mid-run number is expected.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "TweenTestKit.h"

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using tweentest::CallbackLog;
using tweentest::floatTween;
using V = std::vector<std::string>;

TEST(Tween, SettingsLockAfterTheFirstUpdate) {
    eng::TweenSystem tweens;
    float value = 0;
    Tween t = floatTween(tweens, value, 10, 1).setEase(Ease::Linear);
    tweens.update(0.25f);
    // Capturing starts after the first update, so the count below covers just the four refused
    // setters, one line each.
    tweentest::LogCapture logs;
    t.setEase(Ease::InQuad).setLoops(3).setRelative().setDelay(5);
    EXPECT_EQ(logs.lines.size(), 4u);
    tweens.update(0.25f);
    // 0.25 + 0.25 s of a 1 s run is half way, so 5; InQuad would give 2.5.
    EXPECT_NEAR(value, 5, 1e-5f);  // still linear, absolute, no delay
    tweens.update(0.5f);
    EXPECT_FALSE(t.isActive());  // still one loop
}

TEST(Tween, CallbacksCanBeSetAfterTheLock) {
    eng::TweenSystem tweens;
    float value = 0;
    Tween t = floatTween(tweens, value, 10, 1);
    tweens.update(0.25f);
    bool done = false;
    t.onComplete([&] { done = true; });
    tweens.update(1);
    EXPECT_TRUE(done);
}

TEST(Tween, KillLeavesTheValueAndSkipsOnComplete) {
    eng::TweenSystem tweens;
    float value = 0;
    CallbackLog log;
    Tween t = floatTween(tweens, value, 10, 1).setEase(Ease::Linear);
    log.attach(t);
    tweens.update(0.5f);
    t.kill();
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(log.take(), (V{"start", "update"}));
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
    struct Row {
        const char* name;
        int loops;
        LoopType type;
        float before;  // seconds run before the kill
        float end;
        V calls;
    };
    // In each row the last update and complete come from the kill itself. The endless row crosses
    // one loop end at 1 s, hence its single step; the kill adds no second one.
    const Row rows[] = {
        {"running", 1, LoopType::Restart, 0.5f, 10, {"start", "update", "update", "complete"}},
        {"never updated: starts first", 1, LoopType::Restart, 0, 10, {"start", "update", "complete"}},
        {"two yoyo loops end at the start", 2, LoopType::Yoyo, 0.5f, 0, {"start", "update", "update", "complete"}},
        {"endless ends its current loop", -1, LoopType::Restart, 1.5f, 10,
         {"start", "update", "step", "update", "complete"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        eng::TweenSystem tweens;
        float value = 0;
        CallbackLog log;
        Tween t = floatTween(tweens, value, 10, 1).setLoops(r.loops, r.type);
        log.attach(t);
        // With 0 no update runs at all, so the kill meets a tween that has not started.
        if (r.before > 0) tweens.update(r.before);
        t.kill(true);
        EXPECT_FLOAT_EQ(value, r.end);
        EXPECT_EQ(log.take(), r.calls);
        t.kill(true);  // a second time does nothing
        tweens.update(1);
        EXPECT_TRUE(log.take().empty());
    }
}

TEST(Tween, PauseHoldsTheTweenIncludingItsDelay) {
    eng::TweenSystem tweens;
    float value = 0;
    Tween t = floatTween(tweens, value, 10, 1).setEase(Ease::Linear).setDelay(0.5f);
    tweens.update(0.25f);
    t.pause();
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    // Long enough to use up the remaining delay and the whole run if paused time counted.
    tweens.update(5);
    EXPECT_FLOAT_EQ(value, 0);
    t.play();
    tweens.update(0.5f);  // 0.25 s of delay left, then 0.25 s of tween
    EXPECT_NEAR(value, 2.5f, 1e-5f);
}

TEST(Tween, EmptyHandleAndFinishedHandlesDoNothing) {
    Tween none;
    none.setDelay(1).setEase(Ease::InBack).onComplete([] {}).kill(true);
    EXPECT_FALSE(none.isActive());
    EXPECT_FALSE(none.isPlaying());

    eng::TweenSystem tweens;
    float value = 0;
    Tween t = floatTween(tweens, value, 10, 0.5f);
    // The step overshoots the 0.5 s run, and the value must stop at 10.
    tweens.update(1);
    EXPECT_FALSE(t.isActive());
    t.kill(true);
    EXPECT_FLOAT_EQ(value, 10);
}

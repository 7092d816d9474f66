/*
 * Drives tweens with hand-picked frame times and checks the value, the loop count and the order of
 * callbacks after each update. Most tests use a bare TweenSystem from the fixture, so time moves
 * only when update() is called. A tween waits out its delay, reads its start value, then advances
 * through its loops, and any time left over from one stage is spent in the next. The last two
 * tests run a whole World instead, to check where tweens fall in the frame and how they follow its
 * time scale.
 */
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include "TweenTestKit.h"

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::TweenSystem;
using tweentest::CallbackLog;
using tweentest::floatTween;
using V = std::vector<std::string>;

namespace {

// Built anew for each test, so value starts at 0 and no tween carries over. make() sets a linear
// ease in place of the default, which keeps expected values simple: end times elapsed fraction.
struct Fixture : ::testing::Test {
    TweenSystem tweens;
    float value = 0;
    CallbackLog log;
    Tween make(float end, float duration) { return floatTween(tweens, value, end, duration).setEase(Ease::Linear); }
};

using TweenSystemTest = Fixture;

}  // namespace

TEST_F(TweenSystemTest, DelayRunsOnceAndItsSurplusCarriesIntoTheTween) {
    Tween t = make(10, 1).setDelay(0.5f).setLoops(2);
    log.attach(t);
    tweens.update(0.3f);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(log.take().empty());
    tweens.update(0.3f);  // 0.1 s past the delay
    EXPECT_NEAR(value, 1, 1e-5f);
    EXPECT_EQ(log.take(), (V{"start", "update"}));
    // 1.1 s past the delay is 0.1 s into loop two, hence 1 again. A repeated delay would hold the
    // second loop back.
    tweens.update(1.0f);  // second loop starts straight away: no second delay
    EXPECT_NEAR(value, 1, 1e-5f);
    EXPECT_EQ(t.completedLoops(), 1);
}

TEST_F(TweenSystemTest, StartIsReadOnTheFirstUpdatePastTheDelay) {
    make(10, 1).setDelay(0.2f);
    value = 4;
    tweens.update(0.1f);
    value = 6;  // changed while the tween still waits
    tweens.update(0.6f);
    // 0.7 s minus the 0.2 s delay is half the duration, and the start is the 6 set during the
    // wait, not 4 or 0: the result is 8.
    EXPECT_NEAR(value, 6 + (10 - 6) * 0.5f, 1e-5f);
}

TEST_F(TweenSystemTest, RelativeEndIsStartPlusBy) {
    value = 3;
    // The 4 is added to the start found, 3, so the tween ends at 7 and passes 5 halfway.
    make(4, 1).setRelative();
    tweens.update(0.5f);
    EXPECT_NEAR(value, 5, 1e-5f);
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(value, 7);
}

// Start 0, end 10, 1 s per loop, linear; the value after each update.
struct LoopRow {
    // Entry i of values belongs to entry i of steps, so both lists need the same length.
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> steps;
    std::vector<float> values;
    bool completes;
};

TEST_F(TweenSystemTest, LoopsLegsAndTheirEnds) {
    // Steps add up. In the yoyo row 0.5 + 0.75 = 1.25 s is a quarter into the way back, so 10 -
    // 2.5 = 7.5. Incremental reaches 15 at 1.5 s and stops at 3 * 10 = 30, although 3.5 s have
    // passed. Endless restart at 10.25 s is 0.25 into its loop, giving 2.5.
    const LoopRow rows[] = {
        {"one loop ends exactly at the end", 1, LoopType::Restart, {0.5f, 0.7f}, {5, 10}, true},
        {"zero loops means one", 0, LoopType::Restart, {0.5f, 0.7f}, {5, 10}, true},
        {"restart jumps back to the start", 2, LoopType::Restart, {0.5f, 1.0f, 0.75f}, {5, 5, 10}, true},
        {"yoyo retraces the way back", 2, LoopType::Yoyo, {0.5f, 0.75f, 0.5f}, {5, 7.5f, 2.5f}, false},
        {"two yoyo loops end at the start", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.75f}, {5, 5, 0}, true},
        {"three yoyo loops end at the end", 3, LoopType::Yoyo, {1.5f, 1.75f}, {5, 10}, true},
        {"incremental carries on from the last end", 3, LoopType::Incremental, {0.5f, 1.0f, 2.0f}, {5, 15, 30},
         true},
        {"endless restart never completes", -1, LoopType::Restart, {10.25f, 5.5f}, {2.5f, 7.5f}, false},
        {"endless yoyo keeps swinging", -1, LoopType::Yoyo, {1.25f, 1.0f}, {7.5f, 2.5f}, false},
        {"one frame past many loops finishes them all", 4, LoopType::Restart, {9.0f}, {10}, true},
    };
    for (const LoopRow& row : rows) {
        SCOPED_TRACE(row.name);
        value = 0;
        bool completed = false;
        Tween t = make(10, 1).setLoops(row.loops, row.type).onComplete([&] { completed = true; });
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            tweens.update(row.steps[i]);
            EXPECT_NEAR(value, row.values[i], 1e-4f) << "after update " << i;
        }
        EXPECT_EQ(completed, row.completes);
        EXPECT_EQ(t.isActive(), !row.completes);
        // Rows share value, so an unfinished or endless tween must go before the next row or it
        // would keep writing to it. Its onComplete also refers to this row's local flag.
        tweens.killAll();
    }
}

TEST_F(TweenSystemTest, CallbacksRunInOrderOncePerFinishedLoop) {
    Tween t = make(10, 1).setLoops(3);
    log.attach(t);
    tweens.update(0.5f);
    EXPECT_EQ(log.take(), (V{"start", "update"}));
    tweens.update(1.0f);
    EXPECT_EQ(log.take(), (V{"update", "step"}));
    tweens.update(2.0f);  // the last two loops end in one frame
    // However many loops a frame finishes, the value is updated once; step then runs for each
    // finished loop, and complete comes last.
    EXPECT_EQ(log.take(), (V{"update", "step", "step", "complete"}));
    tweens.update(1.0f);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenSystemTest, ZeroDurationSetsTheEndOnTheFirstUpdatePastTheDelay) {
    Tween t = make(10, 0).setDelay(0.1f);
    log.attach(t);
    tweens.update(0.05f);
    EXPECT_FLOAT_EQ(value, 0);
    tweens.update(0.05f);
    EXPECT_FLOAT_EQ(value, 10);
    // The second update only just uses up the delay and still sets the end. A tween without
    // duration counts as one finished loop, so it reports step as well as complete.
    EXPECT_EQ(log.take(), (V{"start", "update", "step", "complete"}));
}

TEST_F(TweenSystemTest, TinyFramesAreSkippedEntirely) {
    Tween t = make(10, 1);
    log.attach(t);
    tweens.update(5e-7f);
    tweens.update(0);
    // Not even start is reported for a skipped frame; the first frame long enough to count brings
    // it.
    EXPECT_TRUE(log.take().empty());
    tweens.update(1e-5f);
    EXPECT_EQ(log.take(), (V{"start", "update"}));
}

TEST_F(TweenSystemTest, GlobalTweenScaleMultipliesTheFrameTime) {
    make(10, 1);
    tweens.timeScale = 0.5f;
    tweens.update(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    // A scale of 0 makes the frame time 0, so the value holds at 10 * 0.25.
    tweens.timeScale = 0;
    tweens.update(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
}

TEST_F(TweenSystemTest, CurveEaseReadsTheCurveOverItsOwnTimeUnclamped) {
    // The curve runs 0 -> 1.5 over 2 time units: the tween overshoots to 15.
    const eng::AnimationCurve curve = eng::AnimationCurve::linear(0, 0, 2, 1.5f);
    // The curve's 2 time units are stretched over the 1 s duration: 0.5 s reads the curve at 1,
    // which is 0.75, so the value is 7.5. The result isn't clamped to 1.
    make(10, 1).setEase(curve);
    tweens.update(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    tweens.update(0.5f);
    EXPECT_NEAR(value, 15, 1e-4f);
}

TEST_F(TweenSystemTest, DefaultEaseIsOutQuad) {
    // Calls floatTween directly because make() would set a linear ease. OutQuad at 0.5 is 0.75.
    floatTween(tweens, value, 10, 1);
    tweens.update(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-5f);
}

TEST_F(TweenSystemTest, TweensMadeByACallbackStartOnTheNextPass) {
    float second = 0;
    make(10, 0.5f).onComplete([&] { floatTween(tweens, second, 1, 1).setEase(Ease::Linear); });
    tweens.update(0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    // Still 0: a tween added during a pass isn't advanced by that same pass, so it gets its first
    // time from the next update.
    EXPECT_FLOAT_EQ(second, 0);
    tweens.update(0.25f);
    EXPECT_NEAR(second, 0.25f, 1e-5f);
}

TEST_F(TweenSystemTest, KillFromItsOwnCallbackStopsTheRemainingCallbacks) {
    Tween t = make(10, 1).setLoops(3);
    log.attach(t);
    // Takes the place of the log's own update handler, so it has to record the call itself before
    // killing the tween.
    t.onUpdate([&] {
        log.calls.push_back("update");
        t.kill();
    });
    tweens.update(2.5f);
    // 2.5 s finishes two loops, yet no step is logged, because the kill takes effect as soon as
    // update returns.
    EXPECT_EQ(log.take(), (V{"start", "update"}));
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenSystem, RunsRightAfterComponentUpdatesInTheSameFrame) {
    struct Starter : eng::ComponentOf<Starter> {
        std::function<void()> once;
        void update() override {
            // Empties once before calling it, so the function runs in a single frame and not again
            // in later ones.
            if (auto fn = std::exchange(once, nullptr)) fn();
        }
    };
    eng::World world;
    auto& go = world.createObject("Mover");
    auto& starter = go.addComponent<Starter>();
    float value = 0;
    starter.once = [&] {
        eng::tween::to<float>(
            go, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
            .setEase(Ease::Linear);
    };
    world.step(0.25f);
    // The tween is made during the component update and has already moved by the full 0.25 s step,
    // so tweens are advanced after components within the frame.
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST(TweenSystem, TimeScaleZeroFreezesTweens) {
    eng::World world;
    float value = 0;
    eng::tween::value(world, 0, 1, 1, [&](float v) { value = v; }).setEase(Ease::Linear);
    world.step(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    world.setTimeScale(0);
    // 7.5 s of steps would finish the 1 s tween many times over if any of that time got through.
    for (int i = 0; i < 30; ++i) world.step(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    world.setTimeScale(2);
    world.step(0.25f);
    // At scale 2 the 0.25 s step counts as 0.5 s, added to the 0.25 held during the freeze.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

/*
 * Checks how a wall-clock moment is turned into a stored number, and the gift timer that counts
 * eight hours from such a moment. The fixture creates a timer from a stored string, or from none
 * for a fresh install, and counts its finish events. Tests either age the stored moment before
 * set-up or advance the clock by hand and step a frame, so that both ways of reaching the end are
 * covered.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/meta/DayControler.h"
#include "game/meta/TimerControl1.h"
#include "game/meta/WallMoment.h"
#include "tests/game/meta/GiftFixture.h"

using game::TimerControl1;
using gifttest::GiftTest;

namespace {

constexpr const char* kKey = "GiftBoxTime";
constexpr int kEightHours = 8 * 3600;

struct TimerScene : GiftTest {
    TimerControl1* timer = nullptr;
    eng::Text* text = nullptr;
    int finished = 0;

    // The timer comes to life with `stored` under its key (none: the key is left as it is).
    void makeTimer(const std::string& stored = "") {
        // A test may call this once per table row. The former timer has to be gone first, or two
        // timers would share the key and both add to the finish count.
        if (timer) {
            world.destroy(timer->gameObject());
            world.step(1.0f / 60);
        }
        if (!stored.empty()) store().setString(kKey, stored);
        eng::GameObject& go = world.createObject("GiftBoxButton");
        // The wait can already be over at set-up, so key, text and listener must be in place
        // before the timer wakes.
        go.setActive(false);
        timer = &go.addComponent<TimerControl1>();
        timer->PrefsName = kKey;
        text = &world.createObject("Text").addComponent<eng::Text>();
        timer->TimerText = {text};
        timer->OnTimerFinish.addListener([this] { ++finished; });
        go.setActive(true);
    }
};

}  // namespace

TEST(WallMoment, StoresTheLocalMomentAsUniversalTicksWithTheLocalFlag) {
    // 1 January 0001 is tick 0; the first of 2000 is 630,822,816,000,000,000 ticks later.
    EXPECT_EQ(game::wallmoment::ticksOf({1, 1, 1, 0, 0, 0}), 0);
    // That is 730,119 days of 864,000,000,000 ticks, at ten million ticks a second.
    EXPECT_EQ(game::wallmoment::ticksOf({2000, 1, 1, 0, 0, 0}), 630822816000000000ll);
    const std::int64_t local = game::wallmoment::ticksOf({2026, 6, 15, 12, 0, 0});
    const std::int64_t stored = game::wallmoment::toBinary(local, 2 * 3600);
    EXPECT_LT(stored, 0) << "the local flag is the top bit";
    EXPECT_EQ(game::wallmoment::localTicksFromBinary(stored, 2 * 3600), local);
    // The stored value is the universal moment and the reader adds its own offset: noon written at
    // +2 h reads as 10:00 at offset 0.
    EXPECT_EQ(game::wallmoment::localTicksFromBinary(stored, 0), local - 2 * 3600 * game::wallmoment::kTicksPerSecond);
    for (const char* bad : {"", "abc", "12x", "99999999999999999999999"})
        EXPECT_FALSE(game::wallmoment::parse(bad)) << bad;
}

// Seconds since the stored moment at set-up -> what the timer shows and whether it is over.
TEST_F(TimerScene, FinishesOneSecondEarlyAtSetUpAsTheStoredMomentAges) {
    struct Row {
        // The time left is 28800 - 1 - elapsed, not below zero: 0 gives 28799 s or 07:59:59, 28798
        // gives one second, and 28799 finishes.
        long long elapsed;
        const char* shown;  // after one frame
        bool over;
    } rows[] = {
        {0, "07:59:59", false},
        {kEightHours - 2, "00:00:01", false},  // 7 h 59 min 58 s
        {kEightHours - 1, "00:00:00", true},   // 7 h 59 min 59 s
        {kEightHours, "00:00:00", true},
        {10LL * 365 * 86400, "00:00:00", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.elapsed);
        // The completion flag is static, so a finished row would otherwise leave it set for the
        // next timer.
        TimerControl1::ResetStatics();
        finished = 0;
        makeTimer(momentAgo(row.elapsed));
        world.step(1.0f / 60);
        EXPECT_EQ(text->text, row.shown);
        EXPECT_EQ(TimerControl1::GiftTimeComplete, row.over);
        EXPECT_EQ(finished, row.over ? 1 : 0);
        EXPECT_EQ(timer->StartTimer, !row.over);
    }
}

TEST_F(TimerScene, ACountingTimerFinishesAtSevenHoursFiftyNineMinutesFiftyNineSecondsOnce) {
    makeTimer();  // a fresh install: the wait starts now
    ASSERT_TRUE(store().hasKey(kKey));
    clock.advance(kEightHours - 2);
    world.step(1.0f / 60);
    EXPECT_EQ(text->text, "00:00:01");
    EXPECT_EQ(finished, 0);
    clock.advance(1);
    world.step(1.0f / 60);
    EXPECT_EQ(text->text, "00:00:00");
    EXPECT_EQ(finished, 1);
    // An hour past the end and five more frames must not fire the event again.
    clock.advance(3600);
    world.runFrames(5);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(TimerControl1::GiftTimeComplete);

    timer->ResetTimer();  // claimed: a full wait from now
    EXPECT_FALSE(TimerControl1::GiftTimeComplete);
    // The new wait also ends a second early, hence 28799 and not 28800.
    EXPECT_EQ(timer->TimeLeft(), kEightHours - 1);
}

TEST_F(TimerScene, TimeFormatReadsHoursMinutesSeconds) {
    EXPECT_EQ(TimerControl1::TimeFormat(28799), "07:59:59");
    EXPECT_EQ(TimerControl1::TimeFormat(61), "00:01:01");
    EXPECT_EQ(TimerControl1::TimeFormat(-5), "00:00:00");
}

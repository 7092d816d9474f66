#pragma once
// What the gift tests share: a world with an in-memory store, a wall clock the
// test sets and moves, and the stored form of a moment some seconds ago.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/services/LocalClock.h"
#include "game/meta/DayControler.h"
#include "game/meta/TimerControl1.h"
#include "game/meta/WallMoment.h"

namespace gifttest {

// A local clock that stands still until the test moves it.
class TestClock {
public:
    game::LocalDateTime now{2026, 6, 15, 12, 0, 0};

    TestClock() : previous_(game::LocalClock::setSource([this] { return now; })) {}
    ~TestClock() { game::LocalClock::setSource(std::move(previous_)); }
    TestClock(const TestClock&) = delete;

    // Moves the clock; the calendar arithmetic is the C library's, not the game's.
    void advance(long long seconds) { now = shifted(now, seconds); }
    static game::LocalDateTime shifted(game::LocalDateTime at, long long seconds) {
        std::tm t{};
        t.tm_year = at.year - 1900;
        t.tm_mon = at.month - 1;
        t.tm_mday = at.day;
        t.tm_hour = at.hour;
        t.tm_min = at.minute;
        t.tm_sec = at.second;
        const std::time_t moved = timegm(&t) + static_cast<std::time_t>(seconds);
        std::tm out{};
        gmtime_r(&moved, &out);
        return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
    }

private:
    game::LocalClock::Source previous_;
};

class GiftTest : public ::testing::Test {
public:
    eng::World world;
    TestClock clock;

    void SetUp() override {
        game::GameData::ResetRunState();
        game::TimerControl1::ResetStatics();
        game::DayControler::ResetStatics();
    }
    void TearDown() override { game::GameData::ResetRunState(); }

    eng::PrefsStore& store() { return world.prefs(); }
    // The stored text of the moment `secondsAgo` before the clock's now.
    std::string momentAgo(long long secondsAgo) const {
        const game::LocalDateTime then = TestClock::shifted(clock.now, -secondsAgo);
        return std::to_string(game::wallmoment::toBinary(game::wallmoment::ticksOf(then), 0));
    }
    void runFor(double seconds, float frame = 1.0f / 60) {
        for (double t = 0; t < seconds - 1e-9; t += frame) world.step(frame);
    }
};

}  // namespace gifttest

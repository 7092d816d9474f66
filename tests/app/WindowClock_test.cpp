/*
 * Checks that frameElapsed gives the seconds since the previous frame, zero for the first, and
 * leaves out time spent minimised or unfocused, and that the two setters return whether the paused
 * state as a whole changed.
 */
#include "app/WindowClock.h"

#include <gtest/gtest.h>

TEST(WindowClock, APauseIsNotGameTime) {
    app::WindowClock clock;
    EXPECT_FLOAT_EQ(clock.frameElapsed(10.0), 0.0f);
    EXPECT_FLOAT_EQ(clock.frameElapsed(10.016), 0.016f);
    EXPECT_TRUE(clock.setFocused(false, 10.02));
    EXPECT_TRUE(clock.paused());
    EXPECT_FALSE(clock.setMinimised(true, 11.0));  // still paused
    EXPECT_FALSE(clock.setFocused(true, 12.0));    // still minimised
    EXPECT_TRUE(clock.paused());
    EXPECT_TRUE(clock.setMinimised(false, 19.0));
    EXPECT_FALSE(clock.paused());
    // Time resumes from the 19.0 of the restore, so the frame counts 0.016 s.
    EXPECT_FLOAT_EQ(clock.frameElapsed(19.016), 0.016f);
}

TEST(WindowClock, EitherMinimisedOrUnfocusedPauses) {
    struct Row {
        bool minimised, focused, paused;
    };
    for (const Row& r : {Row{false, true, false}, Row{true, true, true}, Row{false, false, true}, Row{true, false, true}}) {
        app::WindowClock clock;
        clock.setMinimised(r.minimised, 0);
        clock.setFocused(r.focused, 0);
        EXPECT_EQ(clock.paused(), r.paused) << r.minimised << r.focused;
    }
}

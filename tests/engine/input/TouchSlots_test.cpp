/*
 * Maps arbitrary touch ids to small slot numbers, reusing the lowest free one and answering -1 for
 * ids not down.
 */
#include "engine/input/TouchSlots.h"

#include <gtest/gtest.h>

TEST(TouchSlots, LowestFreeSlotFirst) {
    eng::TouchSlots slots;
    EXPECT_EQ(slots.press(9001), 0);
    EXPECT_EQ(slots.press(42), 1);
    EXPECT_EQ(slots.press(9001), 0);  // already down
    EXPECT_EQ(slots.release(9001), 0);
    EXPECT_EQ(slots.find(9001), -1);
    // Slot 0 was freed by 9001, so the new id takes it while 42 keeps slot 1.
    EXPECT_EQ(slots.press(7), 0);
    EXPECT_EQ(slots.find(42), 1);
    EXPECT_EQ(slots.release(12345), -1);
}

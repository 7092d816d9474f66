/*
 * Moves an ad inventory through its three availabilities by passing seconds to advance(), then
 * checks ready(), take() and the load counters, so the flaky cases depend on the seed and the
 * given time alone.
 */
#include "game/services/AdInventory.h"

#include <gtest/gtest.h>

#include <string>

using game::AdAvailability;
using game::AdInventory;
using game::AdInventorySettings;

namespace {

// Readiness sampled every second for a minute, as a string of 'R' and '.'.
std::string pattern(AdInventory& inventory) {
    std::string out;
    for (int second = 0; second < 60; ++second) {
        inventory.advance(1.0f);
        const bool ready = inventory.ready();
        out += ready ? 'R' : '.';
        // The sample is recorded before the take, and a take is tried at seconds 0, 3, 6 and so
        // on. An advert first ready at second 1 therefore reads 'R' for seconds 1, 2 and 3, and is
        // then used up.
        if (ready && second % 3 == 0) inventory.take();
    }
    return out;
}

}  // namespace

TEST(AdInventory, AlwaysIsReadyAgainRightAfterAShowAndNeverIsNot) {
    AdInventory always({AdAvailability::Always});
    EXPECT_TRUE(always.ready());
    EXPECT_TRUE(always.take());
    EXPECT_TRUE(always.ready());

    AdInventory never({AdAvailability::Never});
    never.advance(100);
    EXPECT_FALSE(never.ready());
    EXPECT_FALSE(never.take());
}

TEST(AdInventory, FlakyFollowsItsSeed) {
    const AdInventorySettings flaky{AdAvailability::Flaky, 0.5f, 1.0f, 5.0f};
    // Equal strings from a and b, run one after the other, mean that inventories with one seed do
    // not disturb each other's random sequence.
    AdInventory a(flaky, 7), b(flaky, 7), c(flaky, 8);
    const std::string pa = pattern(a);
    EXPECT_EQ(pa, pattern(b));
    EXPECT_NE(pa, pattern(c));
    // A half fill rate both fails and succeeds within a minute of loads.
    EXPECT_GT(a.loadsFailed(), 0);
    EXPECT_GT(a.loadsSucceeded(), 0);
    EXPECT_NE(pa.find('R'), std::string::npos);
    EXPECT_NE(pa.find('.'), std::string::npos);
}

TEST(AdInventory, FlakyLoadTakesItsTimeAndAShowStartsTheNextLoad) {
    AdInventory inventory({AdAvailability::Flaky, 1.0f, 1.0f, 5.0f});
    inventory.advance(0.9f);
    EXPECT_FALSE(inventory.ready());
    inventory.advance(0.1f);
    EXPECT_TRUE(inventory.ready());
    EXPECT_TRUE(inventory.take());
    EXPECT_FALSE(inventory.ready());
    EXPECT_FALSE(inventory.take());
    inventory.advance(1.0f);
    EXPECT_TRUE(inventory.ready());
}

TEST(AdInventory, FlakyWithNoFillNeverBecomesReadyAndRetriesAfterEachFailure) {
    AdInventory inventory({AdAvailability::Flaky, 0.0f, 1.0f, 5.0f});
    // Loads fail at 1, 7, 13 and so on up to 55 s, ten in all; the next would end at 61 s. One
    // advance() call has to work through all these cycles.
    inventory.advance(60.0f);  // one long frame: 1 s load, 5 s wait, repeated
    EXPECT_FALSE(inventory.ready());
    EXPECT_EQ(inventory.loadsFailed(), 10);
}

TEST(AdInventory, AvailabilityNamesFromTheCommandLine) {
    EXPECT_EQ(game::parseAdAvailability("always"), AdAvailability::Always);
    EXPECT_EQ(game::parseAdAvailability("Never"), AdAvailability::Never);
    EXPECT_EQ(game::parseAdAvailability("FLAKY"), AdAvailability::Flaky);
    EXPECT_EQ(game::parseAdAvailability("sometimes"), std::nullopt);
}

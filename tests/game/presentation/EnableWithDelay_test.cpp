/*
 * Checks two components that hide objects and show them again after a wait. EnableWithDelay works
 * through a list in which each wait follows the entry before, while EnableLater handles one child
 * and repeats whenever its own object is shown. Both tests set the component up on an inactive
 * object, activate it, and let shownAt step the world and record the times.
 */
#include "game/presentation/EnableWithDelay.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/presentation/EnableLater.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Steps frames and notes the game time at which each object first shows.
std::vector<double> shownAt(eng::World& world, const std::vector<eng::GameObject*>& objects, double seconds) {
    // The -1 marks an object not seen yet, and it stays in the result if the object never shows.
    std::vector<double> times(objects.size(), -1);
    // The limit is an absolute game time, not a duration, so a caller whose world has already run
    // must add its current time.
    while (world.time().time < seconds) {
        world.step(kFrame);
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (times[i] < 0 && objects[i]->activeSelf()) times[i] = world.time().time;
    }
    return times;
}

TEST(EnableWithDelay, EachEntryWaitsItsTimeAfterTheOneBefore) {
    eng::World world;
    eng::GameObject& row = world.createObject("Stars");
    row.setActive(false);
    std::vector<eng::GameObject*> stars;
    auto& reveal = row.addComponent<game::EnableWithDelay>();
    for (float wait : {0.5f, 0.5f, 1.0f}) {
        stars.push_back(&world.createObject("Star", &row.transform()));
        reveal.ObjectsToShow.push_back({stars.back(), wait});
    }
    row.setActive(true);
    for (eng::GameObject* star : stars) EXPECT_FALSE(star->activeSelf());  // hidden until their turn

    // Each wait counts from the frame after the one before showed: a frame late each.
    const std::vector<double> times = shownAt(world, stars, 2.5);
    // The targets are about 0.5, 1.017 and 2.033 s, each checked to within 0.025 s.
    const double expected[] = {0.5, 1.0 + kFrame, 2.0 + 2 * kFrame};
    for (std::size_t i = 0; i < stars.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1.5 * kFrame) << "star " << i;
}

TEST(EnableLater, HidesItsObjectAndShowsItAfterTheTimeEachTimeItIsShown) {
    eng::World world;
    eng::GameObject& card = world.createObject("Card");
    eng::GameObject& button = world.createObject("Button", &card.transform());
    card.setActive(false);
    auto& later = card.addComponent<game::EnableLater>();
    later.action();  // its first child
    later.time = 1;
    for (int showing = 0; showing < 2; ++showing) {
        card.setActive(true);
        const double shownFrom = world.time().time;
        EXPECT_FALSE(button.activeSelf());
        // On the second pass the clock is already well past zero, so the start time is added to
        // the limit and taken off the result.
        EXPECT_NEAR(shownAt(world, {&button}, shownFrom + 1.5)[0] - shownFrom, 1.0, 1.5 * kFrame);
        card.setActive(false);
    }
}

}  // namespace

#include "game/hazards/WaveMotion.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 64;

TEST(WaveMotion, ThreeItemsReachTheLeftEndHalfASecondApartThenSweepTogetherAsAWave) {
    eng::World world;
    eng::GameObject& row = world.createUnderConstruction("Row", nullptr);
    auto& wave = row.addComponent<game::WaveMotion>();
    wave.XLimit = 1.5f;
    eng::Transform* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = &world.createObject("Item" + std::to_string(i), &row.transform()).transform();
        items[i]->setPosition({0, 0, 3.0f * static_cast<float>(i)});
        wave.Items.push_back(items[i]);
    }
    world.finishConstruction(row);
    world.runFor(2.0, kFrame);
    ASSERT_EQ(wave.sweepStartedAt().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(wave.sweepStartedAt()[static_cast<std::size_t>(i)], 0.5 + 0.5 * i, kFrame + 1e-6) << "item " << i;

    // From the left end each takes 3.5 s to the right end and as long back: at
    // any moment the three stand where the one before stood half a second earlier.
    auto expected = [](double t, int i) {
        const double p = (t - (0.5 + 0.5 * i)) / 3.5;
        return static_cast<float>(p < 1 ? -1.5 + 3 * p : 1.5 - 3 * (p - 1));
    };
    for (double at : {2.25, 4.25, 5.0}) {
        world.runFor(at - world.time().time, kFrame);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(items[i]->position().x, expected(at, i), 0.03f) << "item " << i << " at " << at << " s";
    }
}

}  // namespace

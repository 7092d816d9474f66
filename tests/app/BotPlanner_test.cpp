#include "app/BotPlanner.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::BotCake;
using app::BotPlanner;
using app::BotView;
using app::BotVolume;
using K = game::PickableCupType;

constexpr float kLane = 1.1f;  // the shipped levels' lane centres

// A gate two units wide, half a unit deep, centred at x, z.
BotVolume gate(K kind, bool good, float x, float z) { return {x - 1, x + 1, z - 0.25f, z + 0.25f, kind, good}; }
BotVolume looseCake(float x, float z) { return {x - 0.3f, x + 0.3f, z - 0.3f, z + 0.3f, K::IncreaseMold, true}; }

// The runner at the centre with its main cake (filled, baked) and `joined` cakes ahead of it.
BotView stack(int joined, bool baked = true) {
    BotView v;
    v.cakes.push_back({0, 0.4f, true, baked, false, false});
    for (int i = 0; i < joined; ++i) v.cakes.push_back({0, 1.1f + 0.7f * static_cast<float>(i), true, baked, false, false});
    return v;
}

struct BotRow {
    const char* what;
    std::function<BotView()> layout;
    std::function<bool(float)> takes;  // on the chosen place
    const char* expected;
};

TEST(BotPlanner, TakesWhatAGoodPlayerWouldTake) {
    const auto left = [](float x) { return x < -0.6f; };
    const auto right = [](float x) { return x > 0.6f; };
    const auto side = [](float x) { return std::abs(x) > 0.6f; };
    const std::vector<BotRow> rows = {
        {"a lone good gate in the left lane",
         [] { auto v = stack(2, false); v.volumes = {gate(K::Bake, true, -kLane, 8)}; return v; }, left, "left"},
        {"a lone good gate in the right lane",
         [] { auto v = stack(2, false); v.volumes = {gate(K::Bake, true, kLane, 8)}; return v; }, right, "right"},
        {"two good gates: one side, not the line between them",
         [] {
             auto v = stack(2, false);
             v.volumes = {gate(K::Bake, true, -kLane, 8), gate(K::Bake, true, kLane, 8)};
             return v;
         },
         side, "a side"},
        {"a good and a bad gate",
         [] {
             auto v = stack(2, false);
             v.volumes = {gate(K::Fill, false, -kLane, 8), gate(K::Bake, true, kLane, 8)};
             return v;
         },
         right, "the good one"},
        {"a hurdle in the stack's path",
         [] {
             auto v = stack(3);
             v.volumes = {{-0.5f, 0.5f, 7.75f, 8.25f, K::Hurdle, false}};
             return v;
         },
         [](float x) { return std::abs(x) > 0.5f + 0.3f; }, "clear of it"},
        {"a cake behind a bad gate is left there",
         [] {
             auto v = stack(1);
             v.volumes = {gate(K::Fill, false, -kLane, 8), looseCake(-kLane, 10)};
             return v;
         },
         [](float x) { return x > -0.1f + 0.3f; }, "away from the bad gate"},
        {"a cream before the bake is worth nothing; the bake first",
         [] {
             auto v = stack(1, false);
             v.volumes = {gate(K::ChangeColor, true, -kLane, 6), gate(K::Bake, true, kLane, 6)};
             return v;
         },
         right, "the bake"},
        {"a loose cake off to the side is joined",
         [] { auto v = stack(0); v.volumes = {looseCake(1.6f, 8)}; return v; },
         [](float x) { return std::abs(x - 1.6f) < 0.4f; }, "at the cake"},
    };
    for (const BotRow& row : rows) {
        const float x = BotPlanner::plan(row.layout(), 0);
        EXPECT_TRUE(row.takes(x)) << row.what << ": steered to " << x << ", expected " << row.expected;
    }
}

TEST(BotPlanner, KeepsItsSideBetweenTwoEqualGates) {
    BotView v = stack(2, false);
    v.volumes = {gate(K::Bake, true, -kLane, 8), gate(K::Bake, true, kLane, 8)};
    const float first = BotPlanner::plan(v, kLane);
    EXPECT_GT(first, 0.6f);
    EXPECT_EQ(BotPlanner::plan(v, first), first);
}

TEST(BotPlanner, ALaggingCakeCountsWhereItWillBe) {
    // The runner has just swerved right; the front cake still lags at the centre and
    // is about to reach a hurdle there: the bot does not swerve back into it.
    BotView v;
    v.runnerX = 1.4f;
    v.cakes = {{1.4f, 0.4f, true, true, false, false}, {0.0f, 1.1f, true, true, false, false}};
    v.volumes = {{-0.4f, 0.4f, 1.3f, 1.6f, K::Hurdle, false}};
    const auto before = BotPlanner::passRow(v, {&v.volumes[0]}, v.cakes, 1.4f, true);
    EXPECT_LT(before.value, 0) << "the lagging cake still meets the hurdle";
    EXPECT_GT(BotPlanner::plan(v, 1.4f), 0.8f);
}

}  // namespace

/*
 * Checks where the bot steers, using small hand-built tracks instead of shipped levels. A layout
 * is a view holding the runner's x, the line of cakes and the volumes ahead. The planner gets that
 * view and a starting place, and answers with the x to steer to. Most cases are table rows whose
 * predicate accepts a range of x, so planner tuning may shift the answer without breaking them.
 * Two tests also call the row step directly, to see what one volume does to the cakes.
 */
#include "app/BotPlanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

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
    // Cakes stand 0.7 apart in front of the main cake at 0.4: three joined ones sit at z 1.1, 1.8
    // and 2.5. The main cake must stay first in the list, since the flame test reads it with
    // front(). Layouts with a Bake gate pass baked = false, so that the gate has something to
    // give.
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
             // The gates span -2.1 to -0.1 and 0.1 to 2.1, which leaves a 0.2 gap round x = 0,
             // just where planning starts. Staying put would miss both.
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
             // The predicate adds 0.3, the half width looseCake also uses, to the hurdle's 0.5, so
             // the chosen x must be more than 0.8 from the middle.
             v.volumes = {{-0.5f, 0.5f, 7.75f, 8.25f, K::Hurdle, false}};
             return v;
         },
         [](float x) { return std::abs(x) > 0.5f + 0.3f; }, "clear of it"},
        {"a cake behind a bad gate is left there",
         [] {
             auto v = stack(1);
             // The cake spans -1.4 to -0.8, wholly behind the gate's -2.1 to -0.1, so lining up
             // for it means taking the gate first.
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
    // The layout is a mirror image, so only the second argument can favour a side. Feeding the
    // answer back must return exactly the same x, or a bot that plans again and again would wander
    // between the gates.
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
    // Place 1.4 is well clear of the hurdle, whose right edge is 0.4. A negative value therefore
    // shows that the front cake, 0.2 short of the hurdle, is judged by its own x and not the
    // runner's. The row holds pointers into v.volumes, so that vector must not change before the
    // call.
    const auto before = BotPlanner::passRow(v, {&v.volumes[0]}, v.cakes, 1.4f, true);
    EXPECT_LT(before.value, 0) << "the lagging cake still meets the hurdle";
    EXPECT_GT(BotPlanner::plan(v, 1.4f), 0.8f);
}

// The same stack running along lane x.
BotView inLane(BotView v, float x) {
    // Runner and cakes move together; moving the runner alone would make every cake a lagging one.
    v.runnerX = x;
    for (BotCake& c : v.cakes) c.x = x;
    return v;
}

// A jet of a flame thrower: a lane-wide flame volume at z that burns inside `windows` (seconds from now).
BotVolume jet(float x, float z, std::vector<std::pair<float, float>> windows) {
    BotVolume v{x - 0.6f, x + 0.6f, z - 0.4f, z + 0.4f, K::Hurdle, false};
    v.flame = true;
    // The windows describe the burning only while this is set; a flame that burns for good clears
    // it and leaves them empty.
    v.timed = true;
    v.active = std::move(windows);
    return v;
}

TEST(BotPlanner, PassesFlamesWhereAndWhenTheyAreOut) {
    // The stack reaches z = 8 in about a second and takes half a second to pass.
    const std::pair<float, float> now{0, 1.9f}, later{2, 3.9f};
    // The stack is at the jets from about 1 to 1.5 seconds: inside `now`, and over before `later`
    // starts at 2. Jets at -1.5, 0 and 1.5 leave gaps of only 0.3, too narrow for a cake, so the
    // way through is a jet that is out.
    const std::vector<BotRow> rows = {
        {"the side jets burn as the stack arrives: through the middle",
         [=] { auto v = stack(3); v.volumes = {jet(-1.5f, 8, {now}), jet(0, 8, {later}), jet(1.5f, 8, {now})}; return v; },
         [](float x) { return std::abs(x) < 0.4f; }, "the middle"},
        {"the middle jet burns as the stack arrives: beside it",
         [=] { auto v = stack(3); v.volumes = {jet(-1.5f, 8, {later}), jet(0, 8, {now}), jet(1.5f, 8, {later})}; return v; },
         [](float x) { return std::abs(x) > 0.9f; }, "a side"},
        {"the stack in the left lane, a flame burning for good ahead in it",
         [] {
             auto v = inLane(stack(3, false), -kLane);
             BotVolume flame = jet(-kLane, 6, {});
             flame.timed = false;
             v.volumes = {flame, gate(K::Bake, true, -kLane, 14), gate(K::Bake, true, kLane, 14)};
             return v;
         },
         [](float x) { return x < -kLane - 0.6f - 0.3f || x > -kLane + 0.6f + 0.3f; }, "clear of the flame"},
        {"a flame that is out until the stack has passed does not stand in the way",
         [] {
             auto v = inLane(stack(3, false), kLane);
             v.volumes = {jet(kLane, 8, {{4, 9}}), gate(K::Bake, true, kLane, 11)};
             return v;
         },
         [](float x) { return x > 0.6f; }, "through it to the gate"},
        {"a gumball sweeping left from the middle counts where it will be",
         [] {
             auto v = stack(3);
             BotVolume ball{-0.4f, 0.4f, 7.6f, 8.4f, K::Hurdle, true};
             ball.sweepLimit = 1.7f;
             ball.sweepLeg = 3.5f;
             // Phases 0 to 3.5 run from the left end to the right and 3.5 to 7 run back, so 5.25
             // puts the ball at the centre, matching its box.
             ball.sweepPhase = 3.5f + 1.75f;  // half way back from the right end, heading left
             v.volumes = {ball};
             return v;
         },
         [](float x) { return x > -0.1f; }, "right of it, not into its path"},
    };
    for (const BotRow& row : rows) {
        const BotView v = row.layout();
        const float x = BotPlanner::plan(v, v.runnerX);
        EXPECT_TRUE(row.takes(x)) << row.what << ": steered to " << x << ", expected " << row.expected;
    }
}

TEST(BotPlanner, AFlameKnocksOffFromTheTouchedCakeAndOnlyBurnsTheMainCake) {
    struct Row {
        const char* what;
        float flameX;     // the flame reaches the cakes at this x only
        std::size_t left;  // cakes (main cake included) after the row
        bool mainBurnt;
    } rows[] = {{"clear of every cake", 2, 4, false}, {"over the whole line", 0, 1, true}};
    for (const Row& row : rows) {
        BotView v = stack(3);
        // Burning from 0 to 100 takes timing out of the question, so x alone decides. At 2 the
        // flame spans 1.4 to 2.6 and misses the cakes at 0; at 0 it covers them.
        v.volumes = {jet(row.flameX, 8, {{0, 100}})};
        const auto out = BotPlanner::passRow(v, {&v.volumes[0]}, v.cakes, 0, true);
        EXPECT_EQ(out.cakes.size(), row.left) << row.what;
        EXPECT_EQ(out.cakes.front().bad, row.mainBurnt) << row.what;
    }
}

}  // namespace

#include "game/ending/MoveCoins.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ending/CashScene.h"

using game::MoveCoins;

namespace {

// 16 frames a second: every time step below is exact in binary, so whole
// recorded lists compare exactly.
constexpr float kFrame = 0.0625f;

struct Pose {
    float scale;
    eng::Vec3 position;
    bool active;
    friend bool operator==(const Pose&, const Pose&) = default;
};

std::ostream& operator<<(std::ostream& os, const Pose& p) {
    return os << "{scale " << p.scale << " at (" << p.position.x << ", " << p.position.y << ", " << p.position.z
              << ")" << (p.active ? "" : " inactive") << "}";
}

// A coin under a fountain on the canvas and the coin counter it flies to.
struct MoveCoinsTest : ::testing::Test {
    game::testing::CashScene scene;
    eng::World& world = scene.world;
    eng::GameObject& fountain = scene.uiObject("Fountain", {-200, -300});
    eng::GameObject& counter = scene.uiObject("Counter", {250, 700});
    MoveCoins* coin = nullptr;

    void SetUp() override {
        eng::GameObject& o = scene.uiObject("Coin", {0, 0}, &fountain.transform());
        coin = &o.addComponent<MoveCoins>();
        coin->speed = 8;  // two frames of flight
        coin->Delay = 0.125f;
        coin->behavior = eng::AnimationCurve::linear(0, 0, 1, 1);
        coin->target = counter.transform();
        scene.frames(1, kFrame);  // Move runs with a full frame behind it, as in a burst
    }

    Pose pose() const {
        return {coin->transform().localScale().x, coin->transform().position(), coin->gameObject().activeSelf()};
    }
    // The pose right after Move, then after each of `n` frames.
    std::vector<Pose> record(eng::Vec3 from, int n) {
        coin->Move(from);
        std::vector<Pose> out{pose()};
        for (int i = 0; i < n; ++i) {
            world.step(kFrame);
            out.push_back(pose());
        }
        return out;
    }
};

}  // namespace

TEST_F(MoveCoinsTest, PopsWaitsFliesToTheCounterShrinksAndLeaves) {
    const std::vector<Pose> seen = record({12, -7, 0}, 14);

    const eng::Vec3 start = fountain.transform().position() + eng::Vec3(12, -7, 0);
    const eng::Vec3 end = counter.transform().position();
    const eng::Vec3 mid = start + (end - start) * 0.5f;
    std::vector<Pose> expected = {
        {0.625f, start, true},  // pop: a tenth of a second at 10/s
        {1, start, true},
        {1, start, true},  // Delay 0.125 s
        {1, start, true},
        {1, mid, true},  // flight at speed 8: half-way, there
        {1, end, true},
    };
    for (float s : {0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f}) expected.push_back({s, end, true});
    expected.push_back({0, end, false});  // back in the pool
    EXPECT_EQ(seen, expected);
}

TEST_F(MoveCoinsTest, FlightCurveIsNotClampedSoTheCoinMayOvershoot) {
    coin->behavior = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    const std::vector<Pose> seen = record({0, 0, 0}, 6);
    const eng::Vec3 start = fountain.transform().position();
    const eng::Vec3 end = counter.transform().position();
    EXPECT_EQ(seen[4].position, start + (end - start) * 1.5f);  // past the counter half-way
    EXPECT_EQ(seen[5].position, end);
}

TEST_F(MoveCoinsTest, WorldTargetIsFollowedOnScreenThroughTheFlightAndTheShrink) {
    eng::GameObject& note = world.createObject("Note");
    note.transform().setPosition({1, 1, 15});
    coin->target = note.transform();
    coin->IsWordPosition = true;
    const float z = coin->transform().position().z;
    auto onScreen = [&] {
        const eng::Vec3 s = scene.screenOf(note.transform().position());
        return eng::Vec3(s.x, s.y, z);
    };

    record({0, 0, 0}, 5);
    EXPECT_EQ(coin->transform().position(), onScreen());
    note.transform().setPosition({-2, 3, 25});  // the note moves while the coin shrinks
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(coin->transform().position(), onScreen());
    EXPECT_EQ(coin->transform().localScale().x, 0.75f);
}

TEST_F(MoveCoinsTest, WithoutATargetTheCoinStaysPutAndStillReturnsToThePool) {
    coin->target = nullptr;
    const std::vector<Pose> seen = record({5, 5, 0}, 14);
    const eng::Vec3 start = fountain.transform().position() + eng::Vec3(5, 5, 0);
    for (const Pose& p : seen) EXPECT_EQ(p.position, start);
    EXPECT_FALSE(seen.back().active);
}

TEST_F(MoveCoinsTest, ZeroSpeedLandsAtOnceInsteadOfHangingInUse) {
    coin->speed = 0;
    const std::vector<Pose> seen = record({0, 0, 0}, 13);
    EXPECT_EQ(seen[4].position, counter.transform().position());
    EXPECT_FALSE(seen.back().active);
}

TEST_F(MoveCoinsTest, SentAgainBeforeLandingItStartsOverInsteadOfFlyingTwice) {
    record({0, 0, 0}, 5);  // on its way
    const std::vector<Pose> seen = record({12, -7, 0}, 14);
    EXPECT_EQ(seen[0].scale, 0.625f);
    EXPECT_TRUE(seen[10].active);  // the first flight would have ended here
    EXPECT_EQ(seen[13].position, counter.transform().position());
    EXPECT_FALSE(seen[14].active);
}

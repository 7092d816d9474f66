/*
 * Checks the tween shortcuts on objects in a World: moving, scaling, rotating, punching, property
 * tweens and killing by target. The fixture hangs a child under a parent at x 10 with scale 2, so
 * world and local results differ and a mix-up of spaces shows in the numbers. Time passes through
 * world.step, mostly in quarter-second frames, so four frames make a one-second tween. Tests that
 * expect a set number mid-run use linear ease.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "TweenTestKit.h"

using eng::Color;
using eng::Ease;
using eng::Tween;
using eng::Vec3;
using tweentest::CallbackLog;
using V = std::vector<std::string>;
namespace math = eng::math;
namespace tween = eng::tween;

namespace {

void expectVec(const Vec3& got, const Vec3& want, const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

constexpr float kFrame = 0.25f;  // exact in binary, below the longest frame (1/3 s)

// A component with a colour, the way material and image models expose one.
struct Tinted : eng::ComponentOf<Tinted> {
    Color color = Color::black();
};

// Declaration order matters: the world makes the objects, and the child needs the parent's
// transform.
struct TweensTest : ::testing::Test {
    eng::World world;
    eng::GameObject& parent = world.createObject("Parent");
    eng::GameObject& child = world.createObject("Child", &parent.transform());
    eng::Transform& t = child.transform();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    // The child stays at local zero, so its world position is 10 + 2 * local on x and 2 * local on
    // y and z.
    void SetUp() override {
        parent.transform().setPosition({10, 0, 0});
        parent.transform().setLocalScale(Vec3(2));
    }
};

}  // namespace

TEST_F(TweensTest, MoveWorksInWorldOrLocalSpace) {
    tween::move(t, {12, 4, 0}, 1).setEase(Ease::Linear);
    run(2);
    expectVec(t.position(), {11, 2, 0}, "world half way");
    run(2);
    // World (12, 4, 0) is local ((12 - 10) / 2, 4 / 2, 0).
    expectVec(t.localPosition(), {1, 2, 0}, "in the parent's doubled space");

    tween::moveLocal(t, {0, 0, 3}, 1).setEase(Ease::Linear);
    run(4);
    expectVec(t.localPosition(), {0, 0, 3});
    expectVec(t.position(), {10, 0, 6});
}

TEST_F(TweensTest, AxisTweensOfOneTransformRunSideBySide) {
    tween::moveLocalX(t, 4, 1).setEase(Ease::Linear);
    tween::moveLocalY(t, -2, 0.5f).setEase(Ease::Linear);
    tween::moveZ(t, 14, 1).setEase(Ease::Linear);  // world z 14 = local 7 under the doubled parent
    run(1);
    // After 0.25 s x and z are a quarter done (4 / 4 and 7 / 4), and y, with half the duration, is
    // half done. A tween that wrote the whole vector would undo its neighbours.
    expectVec(t.localPosition(), {1, -1, 1.75f});
    run(3);
    expectVec(t.localPosition(), {4, -2, 7});
}

TEST_F(TweensTest, ScaleIsLocal) {
    tween::scale(t, 3, 1).setEase(Ease::Linear);
    run(2);
    expectVec(t.localScale(), Vec3(2));
    tween::scaleY(t, 0, 0.5f).setEase(Ease::Linear);
    run(2);
    // Both tweens end on the same frame, and the y written by scaleY has to stand: 0, not the 3 of
    // the uniform scale.
    expectVec(t.localScale(), {3, 0, 3});
}

TEST_F(TweensTest, RotateReadsWorldOrLocalAngles) {
    parent.transform().setEulerAngles({0, 90, 0});
    eng::Transform& other = world.createObject("Other", &parent.transform()).transform();
    tween::rotate(t, {0, 180, 0}, 1);       // world 90 -> 180: +90
    tween::rotateLocal(other, {0, 180, 0}, 1);  // local 0 -> 180
    run(4);
    // Rotations are compared by the angle between them, because different Euler angles can
    // describe the same pose. World 180 under a parent turned by 90 is local 90.
    EXPECT_LT(math::angle(t.rotation(), math::euler(0, 180, 0)), 0.05f);
    EXPECT_LT(math::angle(t.localRotation(), math::euler(0, 90, 0)), 0.05f);
    EXPECT_LT(math::angle(other.rotation(), math::euler(0, 270, 0)), 0.05f);
}

TEST_F(TweensTest, SpinBeyond360MakesAFullTurnAndEndsWhereItStarted) {
    // 0 and -360 are the same pose, so a shortest-way rotation would not move. Here half the run
    // is -180 about y, which points forward to -z.
    tween::rotate(t, {0, -360, 0}, 1, eng::RotateMode::FastBeyond360).setEase(Ease::Linear);
    run(2);
    expectVec(t.forward(), {0, 0, -1}, "half a turn");
    run(2);
    EXPECT_LT(math::angle(t.rotation(), math::identity()), 0.05f);
}

TEST_F(TweensTest, PunchScaleShakesAndReturnsToTheStart) {
    t.setLocalScale(Vec3(1.5f));
    Tween p = tween::punchScale(t, Vec3(-0.3f), 0.3f, 2, 1);
    // 0.125 s is inside the 0.3 s punch; the full frame after it reaches 0.375 s, past the end.
    world.step(kFrame / 2);
    EXPECT_LT(t.localScale().x, 1.5f);  // squashed by the first swing
    run(1);
    // Compared exactly: the punch has to put back the start value itself, without leftover
    // rounding.
    EXPECT_EQ(t.localScale(), Vec3(1.5f));
    EXPECT_FALSE(p.isActive());
}

TEST_F(TweensTest, ToDrivesAnyPropertyThroughAGetterAndSetter) {
    Tinted& tint = child.addComponent<Tinted>();
    tween::to(tint, [&] { return tint.color; }, [&](const Color& c) { tint.color = c; }, Color(1, 0.5f, 0, 0), 1)
        .setEase(Ease::Linear);
    float shown = -1;
    tween::value(world, 10, 20, 1, [&](float v) { shown = v; }).setEase(Ease::Linear);
    run(2);
    // Black starts with alpha 1, so half way to (1, 0.5, 0, 0) gives red 0.5, green 0.25 and alpha
    // 0.5.
    EXPECT_NEAR(tint.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.color.g, 0.25f, 1e-5f);
    EXPECT_NEAR(tint.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(shown, 15, 1e-5f);
}

TEST_F(TweensTest, KillByGameObjectOrTransformStopsItsTweensWhereTheyAre) {
    // A GameObject and its Transform are one target; another component is its own.
    Tinted& tint = child.addComponent<Tinted>();
    CallbackLog log;
    Tween move = tween::moveLocalX(t, 4, 1).setEase(Ease::Linear);
    // The setter reads x back, so the move tween's progress on x survives this write.
    Tween onObject = tween::to<float>(
        child, [&] { return t.localPosition().y; }, [&](const float& y) { t.setLocalPosition({t.localPosition().x, y, 0}); },
        8.0f, 1);
    Tween colour = tween::to<Color>(
        tint, [&] { return tint.color; }, [&](const Color& c) { tint.color = c; }, Color::white(), 1);
    Tween elsewhere = tween::moveLocalX(parent.transform(), 0, 1);
    log.attach(move, "move");
    log.attach(onObject, "object");
    run(2);
    // Drops the calls made so far, so an empty log later proves that neither the kill nor the next
    // frame fired a callback.
    log.take();
    const Vec3 held = t.localPosition();

    EXPECT_TRUE(tween::isTweening(t));
    // Two: the move on the Transform and the tween on its GameObject. The tint and the parent's
    // move are other targets.
    EXPECT_EQ(tween::kill(t), 2);
    run(1);
    EXPECT_EQ(t.localPosition(), held);
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(onObject.isActive());
    EXPECT_FALSE(tween::isTweening(child));
    EXPECT_TRUE(colour.isActive());
    EXPECT_TRUE(elsewhere.isActive());
    EXPECT_EQ(tween::kill(tint), 1);
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    CallbackLog log;
    Tween a = tween::moveLocal(t, {4, 0, 0}, 1);
    Tween b = tween::scale(t, 2, 1).setDelay(5);
    log.attach(a, "a");
    log.attach(b, "b");
    run(1);
    log.take();
    EXPECT_EQ(tween::kill(child, true), 2);
    expectVec(t.localPosition(), {4, 0, 0});
    expectVec(t.localScale(), Vec3(2));
    // The kill gives a only its last update and complete. b was still in its 5 s delay, so it
    // starts first and then ends at once.
    EXPECT_EQ(log.take(), (V{"a.update", "a.complete", "b.start", "b.update", "b.complete"}));
}

TEST_F(TweensTest, DestroyedTargetStopsSilently) {
    CallbackLog log;
    Tween tw = tween::moveLocalX(t, 4, 1);
    log.attach(tw);
    run(1);
    world.destroy(child);  // gone at the end of this frame
    run(1);
    // Destruction waits for the end of the frame, so the second frame still updates the tween.
    EXPECT_EQ(log.take(), (V{"start", "update", "update"}));
    tweentest::LogCapture logs;
    run(1);
    // These frames outlast the 1 s run, so a surviving tween would have completed; one log line in
    // all shows that the loss is reported once.
    run(4);
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(tw.isActive());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("destroyed"), std::string::npos);
}

TEST_F(TweensTest, DeactivatedTargetsKeepBeingTweened) {
    // Makes the child inactive through its parent, while its own active flag stays set.
    parent.setActive(false);
    bool done = false;
    tween::moveLocalX(t, 4, 1).setEase(Ease::Linear).onComplete([&] { done = true; });
    run(2);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-5f);
    run(2);
    EXPECT_TRUE(done);
}

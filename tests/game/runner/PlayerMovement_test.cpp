/*
 * Drives a real PlayerMovement inside a small in-memory world and checks where the runner, its
 * body, camera and speed end up after a known number of frames. Tests usually build the scene,
 * call startRun(), write a drag into the touch statics, step the world and compare with values
 * worked out by hand from the same constants. A 1/60 s frame is shorter than the 0.02 s physics
 * step, so frame counts decide how many steps have run, and several expectations depend on that.
 * Tests with sounds, particles, a side path or an animated body extend the fixture with their own
 * SetUp.
 */
#include "game/runner/PlayerMovement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sound/AudioMixer.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/RecordingSink.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/runner/ExtraPath.h"
#include "game/runner/PlayerStay.h"

#include "RunnerScene.h"

using game::PlayerMovement;
using runnertest::kFrame;
using runnertest::kSpeed;
using runnertest::kWidth;
using runnertest::RunnerFixture;

namespace {

// Folds an Euler yaw above 180 into the negative range, so a turn to the left read as 340 becomes
// -20 and can be compared with signed limits.
float yawOf(const eng::Quat& q) {
    float y = eng::math::toEuler(q).y;
    return y > 180 ? y - 360 : y;
}

// Compares by the length of the difference, not component by component, so eps bounds the total
// distance between the two points.
bool near(const eng::Vec3& a, const eng::Vec3& b, float eps = 1e-4f) { return glm::length(a - b) <= eps; }

}  // namespace

// --- Steering ---

struct YawRow {
    const char* what;
    float x;          // lateral position of the runner
    float d;          // drag this frame, fraction of the screen width
    bool pressed;
    float expectedYaw;  // after one physics step
    // Rows that leave this out run on the normal track; the last row passes 0 to test a track
    // without width.
    float width = kWidth;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's label when naming the
// parameter; without it a failing row would show up as raw bytes.
void PrintTo(const YawRow& row, std::ostream* os) { *os << row.what; }

class PlayerMovementYaw : public RunnerFixture, public ::testing::WithParamInterface<YawRow> {};

// Drag turns into yaw at 50 degrees per screen width, then the limit for the current x is applied.
// At the centre 0.3 gives 15, inside the 20 limit, while a full-width drag gives 50 and is cut to
// 20. In the dead zone or without a finger one step also takes off 8%: 0.09 gives 4.5, then 4.14.
TEST_P(PlayerMovementYaw, OneStepTurnsWithinTheLimitOfItsPlaceOnTheTrack) {
    const YawRow& row = GetParam();
    // With a width of 0 the limit formula becomes 0 / 0 at the centre, and the row expects a plain
    // 0 from it, not a NaN that would spread into the rotation.
    player->RampWidth = row.width;
    startRun();
    placeAt({row.x, 0, 0});
    drag(row.d, row.pressed);
    frame();
    placeAt({row.x, 0, 0});  // the drag moved it sideways; the yaw limit is taken where it stood
    frame();  // the second 1/60 s frame holds the first physics step
    EXPECT_NEAR(player->desiredAngles().y, row.expectedYaw, 1e-4f) << row.what;
}

// Limits: toward -x MinValue x 30, toward +x MaxValue x 30, with
// MinValue = clamp01((W + x) / 1.5W) and MaxValue = clamp01((W - x) / 1.5W).
INSTANTIATE_TEST_SUITE_P(
    Limits, PlayerMovementYaw,
    ::testing::Values(YawRow{"centre, hard right: 2/3 of the angle", 0, 1, true, 20},
                      YawRow{"centre, hard left", 0, -1, true, -20},
                      YawRow{"centre, small drag: unclamped", 0, 0.3f, true, 15},
                      YawRow{"right edge, right: no room", kWidth, 1, true, 0},
                      YawRow{"right edge, left: 4/3 clamped to the full angle", kWidth, -1, true, -30},
                      YawRow{"left edge, left: no room", -kWidth, -1, true, 0},
                      YawRow{"left edge, right: the full angle", -kWidth, 1, true, 30},
                      YawRow{"half way right, right: a third", kWidth / 2, 1, true, 10},
                      YawRow{"drag in the dead zone: clamped, then relaxed", 0, 0.09f, true, 4.5f * (1 - 0.02f * 4)},
                      YawRow{"no finger down: relaxed", 0, 0.3f, false, 15 * (1 - 0.02f * 4)},
                      YawRow{"track of no width: no room either way", 0, 1, true, 0, 0}));

TEST_F(RunnerFixture, HoldingADragRightRunsToTheEdgeAndNoFurther) {
    startRun();
    drag(0.2f);
    // The yaw is back near 0 once the runner reaches the edge, so the turn has to be caught as a
    // maximum along the way.
    float largestYaw = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_LE(player->transform().localPosition().x, kWidth + 1e-6f) << "frame " << i;
        largestYaw = std::max(largestYaw, yawOf(player->transform().localRotation()));
    }
    EXPECT_FLOAT_EQ(position().x, kWidth);
    // 120 frames are 2 s, so z should be about 10; the 0.25 allowance covers a few frames at 5
    // units per second.
    EXPECT_NEAR(position().z, kSpeed * 2.0f, kSpeed * 0.05f);  // forward at full speed meanwhile
    EXPECT_GT(largestYaw, 1);                         // the body turned toward the drag
    EXPECT_LE(largestYaw, 20 + 1e-3f);                // never past the limit at the centre
    EXPECT_NEAR(player->desiredAngles().y, 0, 1e-4f);  // at the edge there is no room to the right
}

// The flag keeps the yaw off the transform but does not stop it from being computed: a 0.3 drag
// still builds desiredAngles toward 15 while the local rotation stays exactly identity.
TEST_F(RunnerFixture, FlippedBodyIsNeverTurned) {
    player->fliped = true;
    startRun();
    drag(0.3f);
    for (int i = 0; i < 30; ++i) {
        placeAt({0, 0, position().z});  // held at the centre, where the yaw has room
        frame();
        ASSERT_EQ(player->transform().localRotation(), eng::math::identity()) << "frame " << i;
    }
    EXPECT_GT(player->desiredAngles().y, 10);
}

TEST_F(RunnerFixture, ADragMovesTheRunnerByItsLengthTimesTheGainAndNoFurther) {
    startRun();
    // One frame's drag of 5% of the screen, in the dead zone of the yaw:
    // 0.05 x TurnSpeed 50 x 0.264 = 0.66 units sideways, covered within a fraction of a second.
    drag(0.05f);
    // The finger is down for just this one frame. The drag statics keep their value until they are
    // written again, so leaving out release() would add another 0.66 units on each further frame.
    frame();
    release();
    frames(30);
    EXPECT_NEAR(position().x, 0.66f, 1e-4f);
    EXPECT_FLOAT_EQ(player->DesireMoveDir.x, 0);
    EXPECT_FLOAT_EQ(player->DesireMoveDir.z, kSpeed);
    // 5% of the screen asks for 2.5 degrees. About 25 physics steps at 0.92 each leave roughly
    // 0.3, well below 1.
    EXPECT_LT(std::abs(player->desiredAngles().y), 1);  // a small drag barely turns the body

    // Held at the centre, where the drag has room to build the yaw.
    const auto centred = [&] { placeAt({0, 0, position().z}); };
    drag(0.4f);
    for (int i = 0; i < 12; ++i) {
        // A 0.4 drag would carry the runner 5.28 units a frame, straight to the edge, where the
        // limit to the right is 0 and no yaw could build up.
        centred();
        frame();
    }
    ASSERT_GT(player->desiredAngles().y, 10);
    release();
    float yaw = player->desiredAngles().y;
    for (int i = 0; i < 60; ++i) {
        centred();
        frame();
        // Equality has to be allowed, because one frame in six holds no physics step and leaves
        // the yaw as it was.
        ASSERT_LE(player->desiredAngles().y, yaw) << "the yaw only relaxes, frame " << i;
        yaw = player->desiredAngles().y;
    }
    // From at most 20 degrees, 50 steps at 0.92 leave about 0.3.
    EXPECT_LT(yaw, 0.5f);
    EXPECT_NEAR(player->DesireMoveDir.x, 0, 1e-3f);
}

// The same finger movement, a tenth of the screen's width over a quarter of a
// second, at three frame rates: the runner ends up in the same place, and a third
// of the screen's width would cross the whole road (4.4 units at TurnSpeed 50).
class PlayerMovementFrameRate : public RunnerFixture, public ::testing::WithParamInterface<int> {};

// The 1.32 units expected stay inside the 1.5 half width, so the edge clamp cannot hide a
// difference between frame rates. At 144 fps many frames hold no physics step, at 30 fps a frame
// holds one or two; a drag counted per step instead of per frame would therefore give different
// distances.
TEST_P(PlayerMovementFrameRate, TheSameDragMovesTheSameDistance) {
    const int fps = GetParam();
    const float dt = 1.0f / static_cast<float>(fps);
    startRun();
    // Integer division gives 7, 15 and 36 frames. The drag is split over exactly that many, so the
    // total is 0.1 at each rate even though 7 frames at 30 fps are slightly less than a quarter
    // second.
    const int dragFrames = fps / 4;
    for (int i = 0; i < fps; ++i) {
        if (i < dragFrames)
            drag(0.1f / static_cast<float>(dragFrames));
        else
            release();
        world.step(dt);
    }
    EXPECT_NEAR(position().x, 1.32f, 1e-3f) << fps << " fps";  // 0.1 x 50 x 0.264
}

INSTANTIATE_TEST_SUITE_P(Rates, PlayerMovementFrameRate, ::testing::Values(30, 60, 144));

TEST_F(RunnerFixture, AimingTurnsToTheFullAngleAndLeavesThePositionAlone) {
    startRun();
    player->CanAim = true;
    // Off centre on purpose: at x = 0.5 the running limit to the right would be (1.5 - 0.5) / 2.25
    // x 30 = 13.3, so reaching 30 shows that aiming ignores the place on the track.
    placeAt({0.5f, 0, 3});
    drag(1);
    frames(30);
    EXPECT_FLOAT_EQ(player->desiredAngles().y, 30);
    // The body is compared with a tolerance of one degree, while the desired angle has to be at
    // 30.
    EXPECT_NEAR(yawOf(player->transform().localRotation()), 30, 1);
    EXPECT_EQ(position(), (eng::Vec3{0.5f, 0, 3}));
    EXPECT_NEAR(camera->transform().position().z, 3 - PlayerMovement::kCameraBack, 1e-5f);  // still followed
}

TEST_F(RunnerFixture, StoppedRunnerNeitherSteersNorMoves) {
    player->Reset();  // waiting at the start
    // A drag is present throughout, so zero yaw and an unmoved camera come from the stopped state
    // and not from missing input.
    drag(0.5f);
    frames(30);
    EXPECT_EQ(position(), eng::Vec3(0));
    EXPECT_EQ(player->desiredAngles().y, 0);
    EXPECT_EQ(camera->transform().position(), eng::Vec3(0));
}

// --- Lateral limits ---

TEST_F(RunnerFixture, APlaceOutsideTheTrackIsClampedBackAtTheNextFrame) {
    startRun();
    // No finger is down, so the change in x comes from the clamp alone: 3 becomes 1.5 here and -4
    // becomes -1.5 below.
    placeAt({3, 0, 10});
    frame();
    EXPECT_FLOAT_EQ(position().x, kWidth);
    placeAt({-4, 0, 10});
    frame();
    EXPECT_FLOAT_EQ(position().x, -kWidth);
}

// On a reset row min and max are still passed, but the expected limits are those of the track,
// which shows that the arguments are ignored there.
struct PathAreaRow {
    const char* what;
    bool reset;
    float min, max;
    float expectedMin, expectedMax;
    float expectedX;  // where a runner at x = 1.2 ends up after one frame
};

void PrintTo(const PathAreaRow& row, std::ostream* os) { *os << row.what; }

class PlayerMovementPathArea : public RunnerFixture, public ::testing::WithParamInterface<PathAreaRow> {};

TEST_P(PlayerMovementPathArea, SetsTheLimitsTheClampUsesAndEndsAfterOneFrame) {
    const PathAreaRow& row = GetParam();
    startRun();
    // The routine runs up to its first suspension inside startRoutine, so the new limits can be
    // read before any frame has passed; it ends at the next frame.
    const eng::RoutineHandle handle = player->startRoutine(player->ChangePathArea(row.reset, row.min, row.max));
    EXPECT_FLOAT_EQ(player->minLateral(), row.expectedMin) << row.what;
    EXPECT_FLOAT_EQ(player->maxLateral(), row.expectedMax) << row.what;
    EXPECT_TRUE(handle.running());
    placeAt({1.2f, 0, 0});
    frame();
    EXPECT_FALSE(handle.running()) << row.what;
    EXPECT_FLOAT_EQ(position().x, row.expectedX) << row.what;
}

// The runner's x of 1.2 lies inside the track but outside the narrowed area, so the first row
// pulls it to 0.5 and the reset row leaves it alone. The reversed pair is stored as given, not
// swapped, and must still bring 1.2 down to 0.8.
INSTANTIATE_TEST_SUITE_P(Rows, PlayerMovementPathArea,
                         ::testing::Values(PathAreaRow{"narrowed", false, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f},
                                           PathAreaRow{"reset to the track", true, -0.5f, 0.5f, -kWidth, kWidth, 1.2f},
                                           PathAreaRow{"min above max: still inside both", false, 0.8f, -0.8f,
                                                       0.8f, -0.8f, 0.8f}));

// --- Camera ---

TEST_F(RunnerFixture, CameraRigStaysBehindAndAboveAndDriftsSidewaysOnlyWhenAsked) {
    struct Row {
        bool sideways;
        float afterOneFrame, afterTwoSeconds;
    };
    // Sideways drift: toward half the runner's x by at most 0.02 x 1.2 per frame.
    for (const Row row : {Row{false, 0, 0}, Row{true, 0.024f, 0.5f}}) {
        player->horizontalCamMovement = row.sideways;
        // Both rows share one camera, so it goes back to the origin; otherwise the second row
        // would begin from the height and drift left by the first.
        camera->transform().setPosition(eng::Vec3(0));
        startRun();
        placeAt({1, 0, 0});
        frame();
        const eng::Vec3 at = camera->transform().position();
        // With the drift on, the target is 0.5 and one frame may cover 0.02 x 1.2 = 0.024. The
        // target is thus reached after 21 frames, well within the 120 that follow.
        EXPECT_NEAR(at.x, row.afterOneFrame, 1e-5f);
        EXPECT_NEAR(at.y, 5 * kFrame, 1e-5f);  // eased toward 5 above the runner
        // Depth is not eased: the camera sits exactly 3.5 behind the runner after a single frame,
        // while the height closes 1/60 of its gap per frame and is near 4.35 after 121 frames.
        EXPECT_NEAR(at.z, position().z - 3.5f, 1e-5f);
        frames(120);
        EXPECT_NEAR(camera->transform().position().x, row.afterTwoSeconds, 1e-5f);
        EXPECT_GT(camera->transform().position().y, 4);
        EXPECT_LT(camera->transform().position().y, 5);
    }
}

// Calls the rule directly without stepping the world. Each row expects easing from a camera at 0,
// so a call must return the new x without moving the camera. At x = 1 the target is 0.8, giving
// 0.0192; 0.5 falls in the dead zone and gives 0; -1 mirrors the first row.
TEST_F(RunnerFixture, AlternativeCameraRuleHasADeadZoneAndAnOffset) {
    struct Row {
        float runnerX;
        float expected;  // camera at 0 eased by 0.02 x 1.2 toward the rule's target
    };
    for (const Row row : {Row{1.0f, 0.024f * 0.8f}, Row{0.5f, 0}, Row{-1.0f, -0.024f * 0.8f}}) {
        placeAt({row.runnerX, 0, 0});
        EXPECT_NEAR(player->horizontalMovement(), row.expected, 1e-6f) << row.runnerX;
    }
}

// --- Speed ---

struct SlowRow {
    const char* what;
    int refreshAfterFrame;  // 0: the one slow-down only; otherwise SlowTimer is set to 0.5 again then
};

void PrintTo(const SlowRow& row, std::ostream* os) { *os << row.what; }

class PlayerMovementSlowDown : public RunnerFixture, public ::testing::WithParamInterface<SlowRow> {};

// Frame k after the slow-down: the speed goes half way down in 1/12 of the way
// per frame (0.2 s), holds, and from the frame the 0.5 s timer runs out climbs back
// by 8/60 of the way per frame (0.125 s).
TEST_P(PlayerMovementSlowDown, SpeedProfileAfterADecoration) {
    const SlowRow& row = GetParam();
    startRun();
    frame();
    int framesToRunOut = 0;
    // Counts by repeating the float subtraction instead of computing 0.5 x 60, because rounding
    // can leave a sliver of time and cost one more frame.
    for (float timer = 0.5f; timer > 0; timer -= kFrame) ++framesToRunOut;
    // A refresh written after frame 20 is first counted down in frame 21, so the return moves back
    // by exactly 20 frames.
    const int restoreFrame = row.refreshAfterFrame + framesToRunOut;

    player->SlowTimer = 0.5f;
    for (int k = 1; k <= restoreFrame + 20; ++k) {
        frame();
        if (k == row.refreshAfterFrame) player->SlowTimer = 0.5f;
        // Reaches half speed at k = 12, for example 3.75 at k = 6 and 2.5 at k = 12. For later
        // frames this relies on lerp holding its end value once the factor passes 1. The refresh
        // at frame 20 falls in that hold, so the speed must not dip again.
        float expected = eng::math::lerp(kSpeed, kSpeed / 2, static_cast<float>(k) * 5 * kFrame);
        if (k >= restoreFrame)
            expected = eng::math::lerp(kSpeed / 2, kSpeed, static_cast<float>(k - restoreFrame + 1) * 8 * kFrame);
        ASSERT_NEAR(player->currentForwardSpeed(), expected, 1e-4f) << row.what << ", frame " << k;
    }
    // The timer must stop at exactly 0 and not run on below it.
    EXPECT_EQ(player->SlowTimer, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerMovementSlowDown,
                         ::testing::Values(SlowRow{"one slow-down", 0},
                                           SlowRow{"a second one at half speed only delays the return", 20}));

TEST_F(RunnerFixture, SpeedRampTakesOneOverItsRateSeconds) {
    startRun();
    frame();
    player->startRoutine(player->SpeedLerp(5, 1, 4));  // 0.25 s
    // The ramp from 5 to 1 at rate 4 takes 15 frames. Even if a first step is taken when the
    // routine starts, 14 of 15 leave 5 - 4 x 14/15 = 1.27, still above 1.2; two more frames
    // complete it.
    frames(13);
    EXPECT_GT(player->currentForwardSpeed(), 1.2f);
    frames(2);
    EXPECT_FLOAT_EQ(player->currentForwardSpeed(), 1);
}

// A hurdle at full speed 5: down to -3 in 0.1 s, 0.5 s backwards, back to 5 in 0.5 s.
TEST_F(RunnerFixture, HurdleKnockBackSpeedProfile) {
    joinCake("Cake0");  // a cake on the stack: the hit does not fail the level
    startRun();
    frame();
    std::vector<float> speed;
    std::vector<float> z;
    player->Hurdle(*mainCake);
    // Sampled before any frame, because the knock-back takes its first step inside the call:
    // speed[0] is already 5 - 1.33 = 3.67.
    speed.push_back(player->currentForwardSpeed());
    z.push_back(position().z);
    for (int i = 0; i < 90; ++i) {
        frame();
        speed.push_back(player->currentForwardSpeed());
        z.push_back(position().z);
    }
    const float down = 8.0f / 6;  // 1/6 of the way from 5 to -3 each frame
    const float up = 8.0f / 30;   // 1/30 of the way back each frame
    std::size_t i = 0;
    EXPECT_NEAR(speed[0], kSpeed - down, 1e-4f);
    // Three loops walk one index through the samples: falling, held at -3, rising. Each stops
    // where its phase ends, so the phases have to come in this order and the lengths follow from
    // the index.
    while (i + 1 < speed.size() && speed[i + 1] < speed[i] - 1e-3f) {
        ASSERT_NEAR(speed[i] - speed[i + 1], down, 1e-3f) << "falling, frame " << i;
        ++i;
    }
    const std::size_t bottom = i;
    // Six steps of 8/6 cover the 8 units, putting the bottom at index 5; rounding may leave a
    // remainder that takes one more frame.
    EXPECT_TRUE(bottom == 5 || bottom == 6) << "reached -3 at frame " << bottom;
    while (i + 1 < speed.size() && std::abs(speed[i + 1] - PlayerMovement::kKnockBackSpeed) < 1e-4f) ++i;
    // The bottom sample counts as held, hence the + 1. Half a second is 30 frames, with up to two
    // more allowed at the phase changes.
    const std::size_t held = i - bottom + 1;
    EXPECT_GE(held, 30u);
    EXPECT_LE(held, 32u) << "frames at -3";
    EXPECT_LT(z[i], z[bottom]) << "the runner moves backwards while knocked back";
    while (i + 1 < speed.size() && speed[i + 1] > speed[i] + 1e-3f) {
        ASSERT_NEAR(speed[i + 1] - speed[i], up, 1e-3f) << "rising, frame " << i;
        ++i;
    }
    // 0.1 + 0.5 + 0.5 s is 1.1 s, or frame 66, give or take two. The samples left after that must
    // stay at 5 without overshooting.
    EXPECT_NEAR(static_cast<float>(i) * kFrame, 1.1f, 2.5f * kFrame) << "back to full speed at frame " << i;
    for (; i < speed.size(); ++i) ASSERT_NEAR(speed[i], kSpeed, 1e-4f) << "frame " << i;
}

// --- Hurdle hit ---

class PlayerMovementHurdle : public RunnerFixture {
protected:
    eng::RecordingSink* sink = nullptr;
    game::ParticleManager* particles = nullptr;

    // The base SetUp comes first because the sounds and particles live in its world. Each
    // manager's object is inactive while its component is added and filled in, so it wakes with
    // its data and references in place when it is activated again.
    void SetUp() override {
        RunnerFixture::SetUp();
        game::SoundManager::ResetInstance();
        game::ParticleManager::ResetInstance();
        auto& mixer = world.requireSystem<eng::AudioMixer>();
        sink = &mixer.emplaceSink<eng::RecordingSink>();
        mixer.addClip(eng::AudioClip::tone("hit", 440, 0.2f));
        eng::GameObject& sounds = world.createObject("SoundManager");
        auto& source = world.createObject("OneShotSound", &sounds.transform()).addComponent<eng::AudioSource>();
        source.playOnAwake = false;
        sounds.setActive(false);
        auto& soundManager = sounds.addComponent<game::SoundManager>();
        soundManager.soundData = {game::SoundClass{game::SoundType::Hit, {"hit"}, true}};
        soundManager.OneShotSound = source;
        sounds.setActive(true);

        eng::GameObject& effect = world.createUnderConstruction("CakeHitFx");
        effect.addComponent<eng::ParticleSystem>().playOnAwake = false;
        // The effect is a template to copy from. What the test looks for are the copies, which
        // appear as children of the particle manager's object.
        world.markTemplate(effect);
        eng::GameObject& particleRoot = world.createObject("ParticleManager");
        particleRoot.setActive(false);
        particles = &particleRoot.addComponent<game::ParticleManager>();
        game::ParticleClass hit;
        hit.Type = game::ParticleType::CakeHit;
        hit.Particle = &effect;
        particles->particleData = {hit};
        particleRoot.setActive(true);
    }
    // The managers are reached through statics that outlive a test, so they are dropped here as
    // well as in SetUp; a later test must not find one belonging to a destroyed world.
    void TearDown() override {
        game::SoundManager::ResetInstance();
        game::ParticleManager::ResetInstance();
        RunnerFixture::TearDown();
    }
    // Keeps one-shot events and leaves out other kinds. std::to_string prints six decimals, so a
    // full-volume hit reads "hit 1.000000".
    std::vector<std::string> oneShots() const {
        std::vector<std::string> out;
        for (const eng::AudioEvent& e : sink->events)
            if (e.kind == eng::AudioEvent::Kind::OneShot) out.push_back(e.clip + " " + std::to_string(e.volume));
        return out;
    }
};

// Losing cakes works by index: the hit cake and those in front of it leave the stack, those behind
// stay. With three joined and index 1 hit, cake 0 stays "Player" while 1 and 2 become "Untagged".
// The level fails just in the row where no cake is joined; hitting the main cake with one joined
// costs nothing.
TEST_F(PlayerMovementHurdle, HitVibratesKnocksOffFromTheHitCakeAndShowsIt) {
    struct Row {
        const char* what;
        int joined;
        int hit;  // index of the hit cake; -1: the main cake
        std::size_t cakesLeft;
        bool fails;
    };
    const Row rows[] = {{"no cake joined: the level fails", 0, -1, 0, true},
                        {"one cake joined, the main cake hit: no fail, nothing knocked", 1, -1, 1, false},
                        {"hit the middle of three: it and the front one go", 3, 1, 1, false},
                        {"hit the front cake: only it goes", 3, 2, 2, false}};
    // Needed for the first row, since the fail goes through the manager. Its starting level also
    // accounts for the LVL_1 in the analytics lines.
    game::GameManager& manager = makeManager();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        stack->AllObjsToFollow.clear();
        std::vector<game::CupProperties*> cakes;
        for (int c = 0; c < row.joined; ++c) cakes.push_back(&joinCake("Cake" + std::to_string(c)));
        startRun();
        frame();
        device->clearVibrations();
        sink->events.clear();
        fakes.analytics.events.clear();
        eng::Transform& hit = row.hit < 0 ? *mainCake : cakes[static_cast<std::size_t>(row.hit)]->transform();
        // A spot away from the runner, so the effect's position, expected 0.5 higher at (0.4, 0.7,
        // 3), can only match if it was taken from the hit cake.
        hit.setPosition({0.4f, 0.2f, 3});
        const eng::Vec3 hitAt = hit.position();

        player->Hurdle(hit);
        EXPECT_LT(player->currentForwardSpeed(), kSpeed) << "the knock-back runs in every case";
        EXPECT_EQ(player->TempStop, row.fails);
        EXPECT_EQ(fakes.analytics.lines(),
                  row.fails ? (std::vector<std::string>{"GameData LVL_1 Fail Hurdle", "fail LVL_1"})
                            : std::vector<std::string>{});
        ASSERT_EQ(stack->AllObjsToFollow.size(), row.cakesLeft);
        // Cakes knocked off leave the list but their objects still exist, which is why they can be
        // inspected here and are destroyed by hand at the end of the row.
        for (std::size_t c = 0; c < cakes.size(); ++c)
            EXPECT_EQ(cakes[c]->gameObject().tag, c < row.cakesLeft ? "Player" : "Untagged") << "cake " << c;
        ASSERT_EQ(device->vibrations().size(), 1u);
        // The length is accepted anywhere from 55 up to but not including 65 ms.
        EXPECT_GE(device->vibrations()[0].milliseconds, 55);
        EXPECT_LT(device->vibrations()[0].milliseconds, 65);
        ASSERT_EQ(particles->transform().childCount(), 1u);
        EXPECT_TRUE(near(particles->transform().child(0)->position(), hitAt + eng::Vec3{0, 0.5f, 0}));
        // Vibration and particles show up during the call itself; the sound is read from the sink
        // after the mixer has had a frame.
        frame();
        EXPECT_EQ(oneShots(), std::vector<std::string>{"hit " + std::to_string(1.0f)});
        // Outlasts the 1.1 s knock-back so the next row begins at running speed. It also gives the
        // effect time to finish, as each row expects exactly one child under the particle manager.
        world.runFor(1.5);
        for (game::CupProperties* cake : cakes) world.destroy(cake->gameObject());
        frame();
    }
    (void)manager;
}

// No cake is joined, which fails the level when a manager exists. Here there is neither stack nor
// manager, so the missing references must be tolerated, the run goes on and the knock-back still
// happens.
TEST_F(RunnerFixture, HurdleWithoutAManagerOrStackStillKnocksBack) {
    player->CakeRef = nullptr;
    startRun();
    frame();
    player->Hurdle(*mainCake);
    EXPECT_FALSE(player->TempStop);
    EXPECT_LT(player->currentForwardSpeed(), kSpeed);
}

// --- Side paths ---

class PlayerMovementSidePath : public RunnerFixture {
protected:
    game::ExtraPath* path = nullptr;
    // Segments of 2, 2.24 and 2.5 units, 6.74 in all, take about 1.35 s at speed 5. The last point
    // lies at x = 2.5, beyond the 1.5 half width, so the ride has to bypass the lateral clamp.
    std::vector<eng::Vec3> route{{0, 0, 0}, {0, 0, 2}, {1, 0, 4}, {2.5f, 0, 6}};

    void SetUp() override {
        RunnerFixture::SetUp();
        eng::GameObject& o = world.createObject("SidePath");
        o.setActive(false);
        for (std::size_t i = 0; i < route.size(); ++i)
            world.createObject("P" + std::to_string(i), &o.transform()).transform().setPosition(route[i]);
        path = &o.addComponent<game::ExtraPath>();
        o.setActive(true);  // wakes with no points listed: takes its children
    }
};

TEST_F(PlayerMovementSidePath, RideVisitsThePointsInOrderAtRunningSpeedThenHandsBack) {
    startRun();
    frame();
    placeAt(eng::Vec3(0));  // on the first point: that segment is done at once
    player->ExtraPath(*path);
    std::vector<eng::Vec3> at{position()};
    float largestYaw = 0;
    // The ride ends when TempStop clears; the cap of 300 frames, or 5 s, turns a ride that never
    // ends into a failure instead of a hang.
    for (int i = 0; i < 300 && player->TempStop; ++i) {
        ASSERT_FALSE(player->CanMoveForword) << "the stack waits during the ride, frame " << i;
        frame();
        at.push_back(position());
        largestYaw = std::max(largestYaw, yawOf(player->transform().rotation()));
    }
    ASSERT_FALSE(player->TempStop) << "the ride ended";
    EXPECT_TRUE(player->CanMoveForword);

    // Each search starts from the sample where the previous point was found, so a point reached
    // too early does not count and the order is proven as well as the visits.
    std::size_t from = 0;
    for (std::size_t p = 0; p < route.size(); ++p) {
        auto hit = std::find_if(at.begin() + static_cast<std::ptrdiff_t>(from), at.end(),
                                [&](const eng::Vec3& v) { return near(v, route[p]); });
        ASSERT_NE(hit, at.end()) << "point " << p << " visited after point " << p - 1;
        from = static_cast<std::size_t>(hit - at.begin());
    }
    EXPECT_TRUE(near(at.back(), route.back()));
    // No frame may cover more than 5/60 = 0.083 units, which rules out jumps between points or
    // when the ride begins.
    for (std::size_t i = 1; i < at.size(); ++i)
        ASSERT_LE(glm::length(at[i] - at[i - 1]), kSpeed * kFrame + 1e-4f) << "frame " << i;
    float length = 0;
    for (std::size_t p = 1; p < route.size(); ++p) length += glm::length(route[p] - route[p - 1]);
    // About 81 frames are expected; the allowance of five covers time lost at the points.
    EXPECT_NEAR(static_cast<float>(at.size() - 1) * kFrame, length / kSpeed, 5 * kFrame);
    EXPECT_GT(largestYaw, 10) << "faced along the path";

    frame();  // control is back: the end of the path lies outside the track
    EXPECT_FLOAT_EQ(position().x, kWidth);
    frames(15);  // faces along the track again within 0.25 s
    EXPECT_LT(eng::math::angle(player->transform().rotation(), eng::math::identity()), 2.0f);
}

TEST_F(PlayerMovementSidePath, PickupIsIgnoredWhileTheRunnerIsStopped) {
    player->Reset();
    frame();
    player->ExtraPath(*path);
    frames(60);
    EXPECT_EQ(position(), eng::Vec3(0));
    // Still true, unlike during a ride, so the pickup did not take hold. TempStop proves nothing
    // by itself here, since Reset() had already set it.
    EXPECT_TRUE(player->CanMoveForword);
    EXPECT_TRUE(player->TempStop);
}

TEST_F(PlayerMovementSidePath, APathWithoutPointsHandsControlBackAtOnce) {
    path->points.clear();
    startRun();
    frame();
    player->ExtraPath(*path);
    // Checked with no frame in between: an empty path must finish inside the call rather than
    // leave the runner stopped until the next update.
    EXPECT_FALSE(player->TempStop);
    EXPECT_TRUE(player->CanMoveForword);
}

// --- Walk to the customer ---

struct WalkRow {
    const char* what;
    float stopAt;  // seconds after the walk is asked; < 0: never
    float expectedZ;
    float tolerance;
};

void PrintTo(const WalkRow& row, std::ostream* os) { *os << row.what; }

class PlayerMovementWalk : public RunnerFixture, public ::testing::WithParamInterface<WalkRow> {};

// The walk is run by the customer ending on itself, as the ending does.
TEST_P(PlayerMovementWalk, WaitsThreeQuartersOfASecondThenWalksUntilThereOrStopped) {
    const WalkRow& row = GetParam();
    player->Reset();  // the walk ignores the runner's flags
    frame();
    // The routine belongs to this object, not to the runner, so the runner's own stopped state
    // does not hold it back.
    auto& ending = world.createObject("CustomerEnding").addComponent<game::PlayerStay>();
    ending.startRoutine(player->MoveToPoint({0, 0, 5}));  // 1 s at speed 5
    float elapsed = 0;
    bool stopped = false;
    while (elapsed < 3) {
        frame();
        elapsed += kFrame;
        // Stops just short of the 0.75 s wait, because summed frame times are inexact and the
        // first step could otherwise fall within the check.
        if (elapsed <= 0.74f) {
            ASSERT_EQ(position(), eng::Vec3(0)) << row.what << ": still waiting";
        }
        if (!stopped && row.stopAt >= 0 && elapsed >= row.stopAt) {
            player->Stop();
            stopped = true;
        }
    }
    EXPECT_NEAR(position().z, row.expectedZ, row.tolerance) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerMovementWalk,
                         ::testing::Values(WalkRow{"never stopped: arrives", -1, 5, 1e-5f},
                                           WalkRow{"stopped during the wait: never starts", 0.5f, 0, 0},
                                           WalkRow{"stopped half way: stays there", 1.25f, 2.5f, 0.2f}));

TEST_F(RunnerFixture, AWalkRunByTheEndingEndsQuietlyWhenTheRunnerIsGone) {
    auto& ending = world.createObject("CustomerEnding").addComponent<game::PlayerStay>();
    const eng::RoutineHandle walk = ending.startRoutine(player->MoveToPoint({0, 0, 5}));
    world.runFor(1.0);
    // At 1 s the walk is a quarter second under way. Its host stays alive, so the routine itself
    // has to notice that the runner is gone instead of moving it.
    world.destroy(player->gameObject());
    world.runFor(1.0);
    EXPECT_FALSE(walk.running());
}

// --- Revive, fall, wall jump ---

TEST_F(RunnerFixture, ResetAgainRunsOnTwentyBackCentredWithTheStackUntouchableForTwoSeconds) {
    eng::GameObject& hurdle = world.createObject("Hurdle");
    player->HittedHurdle = hurdle;
    player->Reset();
    // Each axis shows a different rule: x = 1 goes back to 0, y = 0.5 is kept, and z = 40 drops by
    // 20.
    placeAt({1, 0.5f, 40});
    frame();
    player->ResetAgain();
    EXPECT_EQ(position(), (eng::Vec3{0, 0.5f, 20}));
    EXPECT_FALSE(player->TempStop);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(hurdle.activeSelf());
    EXPECT_FALSE(mainCollider->enabled());
    // 1.9 s and then 2.1 s bracket the 2 s protection without depending on the exact frame in
    // which it ends.
    world.runFor(1.9);
    EXPECT_FALSE(mainCollider->enabled());
    EXPECT_GT(position().z, 20) << "running again";
    world.runFor(0.2);
    EXPECT_TRUE(mainCollider->enabled());
}

class PlayerMovementBody : public RunnerFixture {
protected:
    eng::Animator* animator = nullptr;
    eng::Rigidbody* body = nullptr;

    void SetUp() override {
        RunnerFixture::SetUp();
        eng::GameObject& runner = player->gameObject();
        body = &runner.addComponent<eng::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        player->rigidbody = body;
        animator = &runner.addComponent<eng::Animator>();
        eng::AnimatorController controller;
        // Both triggers must exist in the controller for the runner to set them. The single state
        // has no transitions, so nothing consumes a trigger and the tests can read it back with
        // getBool.
        for (const char* name : {"Falling", "JumpOnWall"}) {
            eng::AnimatorParameter p;
            p.name = name;
            p.type = eng::AnimatorParameterType::Trigger;
            controller.parameters.push_back(p);
        }
        eng::AnimatorState run;
        run.name = "Run";
        controller.states.push_back(run);
        animator->setController(controller);
        player->anim = animator;
        startRun();
        placeAt({0, 0, 2});
        frame();  // started: the parameter hashes are known
        // Given a velocity after the first frame, so that finding zero afterwards shows Fall() or
        // WallToJump() cleared it.
        body->velocity = {1, 0, 3};
    }
};

TEST_F(PlayerMovementBody, FallStopsTheRunnerAndPlaysTheFallWithRootMotion) {
    const eng::Vec3 before = position();
    player->Fall();
    EXPECT_TRUE(player->TempStop);
    EXPECT_EQ(body->velocity, eng::Vec3(0));
    EXPECT_TRUE(animator->getBool("Falling"));
    EXPECT_TRUE(animator->applyRootMotion);
    // The fall lifts the runner by 0.1 at once, with no frame needed.
    EXPECT_TRUE(near(position(), before + eng::Vec3{0, 0.1f, 0}));
}

TEST_F(PlayerMovementBody, WallJumpStopsForTwoSecondsThenRunsOn) {
    player->startRoutine(player->WallToJump());
    EXPECT_TRUE(player->TempStop);
    EXPECT_EQ(body->velocity, eng::Vec3(0));
    EXPECT_TRUE(animator->getBool("JumpOnWall"));
    EXPECT_TRUE(animator->applyRootMotion);
    // 1.95 s and then 2.05 s bracket the 2 s stop. Root motion must be off again by then, so that
    // the animation no longer drives the position.
    world.runFor(1.95);
    EXPECT_TRUE(player->TempStop);
    world.runFor(0.1);
    EXPECT_FALSE(player->TempStop);
    EXPECT_FALSE(animator->applyRootMotion);
}

// --- Distances ---

TEST_F(RunnerFixture, FindDistanceSumsTheSegmentsBetweenTwoIndices) {
    std::vector<eng::Ref<eng::Transform>> points;
    // The segments measure 3, 4 and 2, so each range has its own sum: 0 to 3 gives 9, 1 to 2 gives
    // 4.
    for (const eng::Vec3 p : {eng::Vec3{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 2}}) {
        eng::Transform& t = world.createObject("P").transform();
        t.setPosition(p);
        points.emplace_back(&t);
    }
    struct Row {
        int from, to;
        float expected;
    };
    // Indices outside the list are pulled to its ends: -5 counts as 0 and 99 as 3. Equal or
    // reversed indices give 0, not a negative length.
    for (const Row row : {Row{0, 3, 9}, Row{1, 2, 4}, Row{2, 2, 0}, Row{3, 1, 0}, Row{-5, 1, 3}, Row{0, 99, 9}})
        EXPECT_FLOAT_EQ(player->findDistance(points, row.from, row.to), row.expected) << row.from << ".." << row.to;

    // Without the third point just the first segment, 3 long, has both ends; the gap is not
    // bridged from the second point to the fourth.
    points[2] = nullptr;  // a missing point: the segments touching it count nothing
    EXPECT_FLOAT_EQ(player->findDistance(points, 0, 3), 3);
    EXPECT_FLOAT_EQ(player->findDistance({}, 0, 3), 0);
}

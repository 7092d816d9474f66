/*
 * Checks which way, how far and about which axes a rotation tween turns in each RotateMode.
 * Spinner holds a quaternion and a TweenSystem, and its spins read and write that quaternion
 * through callbacks. Tests step the system, then compare either change(), the Euler turn chosen,
 * or the resulting orientation. Both views are needed, because different turns can land on the
 * same orientation.
 */
#include "engine/tween/RotationValue.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"

using eng::Ease;
using eng::Quat;
using eng::RotateMode;
using eng::Vec3;
namespace math = eng::math;

namespace {

void expectVec(const Vec3& got, const Vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// A rotation tweened through the system directly, 1 s, linear unless told otherwise.
struct Spinner {
    eng::TweenSystem tweens;
    Quat q;
    // Not owned: the tween system holds the object. Tests read it while that spin is still
    // running.
    eng::RotationValue* value = nullptr;  // the last spin's
    explicit Spinner(const Vec3& startEuler) : q(math::euler(startEuler)) {}
    // setRelative has to come before the first update, when the start is read and the change
    // worked out.
    Spinner(const Vec3& startEuler, const Vec3& end, RotateMode mode, bool relative = false) : Spinner(startEuler) {
        spin(end, mode).setRelative(relative);
    }
    // The callbacks capture this, so a Spinner must stay in place while its tweens live. The
    // returned handle lets callers replace the ease or add loops and a delay before the first
    // update.
    eng::Tween spin(const Vec3& end, RotateMode mode) {
        auto v = std::make_unique<eng::RotationValue>([this] { return q; }, [this](const Quat& n) { q = n; }, end,
                                                      mode);
        // Taken before the move below, which leaves v null.
        value = v.get();
        return tweens.add(std::move(v), 1).setEase(Ease::Linear);
    }
    Vec3 forward() const { return q * Vec3(0, 0, 1); }
};

}  // namespace

TEST(RotationValue, FastTakesTheShortWayOnEachAxis) {
    struct Row {
        const char* name;
        Vec3 start, end, change;
    };
    // The change is wrapped per axis: 270 becomes 270 - 360 = -90, and 10 - 350 = -340 becomes
    // +20. In the twin row, (180, 90, 180) is the same orientation as (0, -90, 0), which turns
    // about one axis instead of three.
    const Row rows[] = {
        {"0 to 270 about y turns -90", {0, 0, 0}, {0, 270, 0}, {0, -90, 0}},
        {"350 to 10 turns +20", {0, 350, 0}, {0, 10, 0}, {0, 20, 0}},
        {"negative end keeps its sign", {0, 0, 0}, {0, -90, 0}, {0, -90, 0}},
        {"a whole turn is no turn", {0, 0, 0}, {0, -360, 0}, {0, 0, 0}},
        {"beyond a turn wraps first", {0, 0, 0}, {0, 450, 0}, {0, 90, 0}},
        {"twin on one axis is preferred", {0, 0, 0}, {180, 90, 180}, {0, -90, 0}},
        {"several real axes stay as given", {0, 0, 0}, {30, 40, 50}, {30, 40, 50}},
    };
    for (const Row& r : rows) {
        Spinner s(r.start, r.end, RotateMode::Fast);
        s.tweens.update(0.5f);
        expectVec(s.value->change(), r.change, r.name);
        s.tweens.update(0.5f);
        // Compares orientations, not Euler angles, since the landing angles may differ from the
        // asked ones by whole turns or be the twin.
        EXPECT_LT(math::angle(s.q, math::euler(r.end)), 0.05f) << r.name << ": lands on the asked orientation";
    }
}

TEST(RotationValue, FastFromZeroTo270TurnsTheNegativeWay) {
    Spinner s({0, 0, 0}, {0, 270, 0}, RotateMode::Fast);
    s.tweens.update(0.5f);
    const float h = std::sqrt(0.5f);
    expectVec(s.forward(), {-h, 0, h}, "half way: -45 degrees about y");
}

TEST(RotationValue, Beyond360SpinsTheWholeWay) {
    // Fast would reduce 720 to no turn at all. At 1/8 s a step the turn is 720 / 8 = 90 degrees,
    // and six steps leave the tween unfinished when change() is read.
    Spinner s({0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360);
    const Vec3 forwards[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
    // 1/8 s each is 90 degrees: two full turns over the second.
    for (int i = 0; i < 6; ++i) {
        s.tweens.update(0.125f);
        expectVec(s.forward(), forwards[i], "quarter " + std::to_string(i + 1));
    }
    expectVec(s.value->change(), {0, 720, 0}, "change");
}

TEST(RotationValue, RelativeTurnsByTheAnglesGivenUnwrapped) {
    Spinner fast({0, 90, 0}, {0, 270, 0}, RotateMode::Fast, true);
    fast.tweens.update(0.5f);
    // This is the check that tells the modes of turning apart: +270 and a wrapped -90 from 90
    // would both end facing the same way.
    expectVec(fast.value->change(), {0, 270, 0}, "relative fast");
    fast.tweens.update(0.5f);
    EXPECT_LT(math::angle(fast.q, math::euler(0, 0, 0)), 0.05f);
}

TEST(RotationValue, AxisAddModesTurnAboutOwnOrWorldAxes) {
    // Facing +X, pitch 90: about its own right axis it looks down; about the
    // world X axis (which it faces along) it rolls and keeps looking along +X.
    Spinner local({0, 90, 0}, {90, 0, 0}, RotateMode::LocalAxisAdd);
    Spinner world({0, 90, 0}, {90, 0, 0}, RotateMode::WorldAxisAdd);
    local.tweens.update(1);
    world.tweens.update(1);
    expectVec(local.forward(), {0, -1, 0}, "local");
    expectVec(world.forward(), {1, 0, 0}, "world");
    // The forward vector lies on the turning axis and can't show the roll, so the up vector is
    // checked as well.
    expectVec(world.q * Vec3(0, 1, 0), {0, 0, 1}, "world: up rolled onto +Z");
}

TEST(RotationValue, AxisAddRepeatsAddUp) {
    Spinner s({0, 0, 0}, {0, 0, 30}, RotateMode::LocalAxisAdd);
    // Both spins exist from the beginning, but the delay makes the second read its start only
    // after the first has reached 30, giving 30 + 30 = 60.
    s.spin({0, 0, 30}, RotateMode::LocalAxisAdd).setDelay(1);  // starts where the first one ended
    s.tweens.update(1);
    s.tweens.update(1);
    EXPECT_LT(math::angle(s.q, math::euler(0, 0, 60)), 0.05f);
}

TEST(RotationValue, YoyoSwingsBackAlongTheSameArc) {
    // The swinging figure: -15 to +15 about z and back, 1 s each way.
    Spinner s({0, 0, 345});
    s.spin({0, 0, 15}, RotateMode::Fast).setEase(Ease::InOutSine).setLoops(-1, eng::LoopType::Yoyo);
    s.tweens.update(1);
    EXPECT_LT(math::angle(s.q, math::euler(0, 0, 15)), 0.05f);
    // Halfway through the return leg InOutSine gives 0.5, the middle of the arc, which is 0
    // degrees.
    s.tweens.update(0.5f);
    EXPECT_LT(math::angle(s.q, math::euler(0, 0, 0)), 0.05f);
    s.tweens.update(0.5f);
    EXPECT_LT(math::angle(s.q, math::euler(0, 0, -15)), 0.05f);
}

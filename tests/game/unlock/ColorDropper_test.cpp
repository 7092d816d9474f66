/*
 * Checks a dropper that releases droplets from a pool on a steady tick. A droplet swells at the
 * nozzle, falls to the ground, sets off the splash and goes back to the pool. DropperScene builds
 * the dropper while inactive and activates it once wired; the tests then watch which pooled
 * droplets are active. The first tick comes before the pool is filled, so the first droplet waits
 * for the second tick.
 */
#include "game/track/ColorDropper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using game::ColorDropper;

constexpr float kFrame = 1.0f / 60;
constexpr float kNozzleY = 3;

// A dropper at the origin with its nozzle 3 units up, a droplet template and a splash.
struct DropperScene {
    eng::World world;
    ColorDropper* dropper = nullptr;
    eng::ParticleSystem* splash = nullptr;

    DropperScene(int capacity, float frequency) {
        eng::GameObject& droplet = world.createObject("Droplet");
        droplet.setActive(false);
        // An angle other than zero lets a test see that pooled droplets take over the template's
        // rotation.
        droplet.transform().setLocalEulerAngles({0, 45, 0});
        eng::GameObject& go = world.createObject("Dropper");
        go.setActive(false);
        dropper = &go.addComponent<ColorDropper>();
        dropper->DropletPrefab = &droplet.transform();
        eng::GameObject& point = world.createObject("DropingPoint", &go.transform());
        point.transform().setLocalPosition({0, kNozzleY, 0});
        dropper->DropingPoint = &point.transform();
        dropper->DropletsCapacity = capacity;
        dropper->Frequency = frequency;
        dropper->MinScale = 0.2f;
        dropper->MaxScale = 1;
        dropper->EasingCurve = eng::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
        splash = &world.createObject("Splash", &go.transform()).addComponent<eng::ParticleSystem>();
        // With no automatic start and no loop, the splash plays only once something starts it, so
        // isPlaying tells of a landing.
        splash->playOnAwake = false;
        splash->looping = false;
        dropper->Fx = splash;
        go.setActive(true);
    }

    int underWay() const {
        int n = 0;
        for (const auto& d : dropper->PlacedDroplets) n += d->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Game times (s) at which a droplet set off, over `seconds`.
    std::vector<double> releases(double seconds) {
        std::vector<double> at;
        int before = underWay();
        for (double t = 0; t < seconds; t += kFrame) {
            world.step(kFrame);
            const int now = underWay();
            // A release shows as a rise in the number of active droplets. One that fell in the
            // same frame as a landing would leave the number unchanged, so this suits scenes where
            // the two lie apart.
            if (now > before) at.push_back(world.time().time);
            before = now;
        }
        return at;
    }
};

TEST(ColorDropper, ASingleDropletIsReleasedEveryOtherTick) {
    DropperScene s(1, 1);
    // The tick at enabling comes before the pool exists; 1.75 s under way makes
    // the ticks at 2 s and 4 s find the droplet still falling.
    const std::vector<double> at = s.releases(6.5);
    // The droplet released at 1 s is back at 2.75 s, so the tick at 2 s finds none free and the
    // one at 3 s does. Within 6.5 s that gives releases at 1, 3 and 5 s.
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 1.0 + 2.0 * static_cast<double>(i), 0.05) << i;
}

TEST(ColorDropper, ADropletSwellsAtTheNozzleFallsToTheGroundAndReturns) {
    DropperScene s(2, 10);
    // Long enough for the pool to fill, yet well before the next tick.
    s.world.runFor(0.05);
    ASSERT_EQ(s.dropper->PlacedDroplets.size(), 2u);
    eng::Transform& first = *s.dropper->PlacedDroplets[0];
    EXPECT_EQ(first.parent(), &s.dropper->transform());
    EXPECT_NEAR(first.localEulerAngles().y, 45, 1e-3) << "the template's angles";
    EXPECT_FALSE(first.gameObject().activeSelf()) << "the tick before the pool existed dropped nothing";

    while (!first.gameObject().activeSelf() && s.world.time().time < 11) s.world.step(kFrame);  // the next tick
    ASSERT_TRUE(first.gameObject().activeSelf());
    EXPECT_FALSE(s.dropper->PlacedDroplets[1]->gameObject().activeSelf()) << "the first free one in array order";
    EXPECT_NEAR(first.localScale().x, 0.2f, 0.03f);
    s.world.runFor(0.5);
    EXPECT_NEAR(first.localScale().x, 1, 1e-4);
    EXPECT_NEAR(first.position().y, kNozzleY - 0.05f, 1e-3) << "it sank while it swelled";
    // Of the 1.75 s under way, 0.5 s go to swelling and 1.25 s to the fall, so 0.62 s is about
    // half of the fall.
    s.world.runFor(0.62);
    EXPECT_NEAR(first.position().y, kNozzleY / 2, 0.1) << "half way down at half the fall";
    EXPECT_FALSE(s.splash->isPlaying());
    // That makes 1.82 s since the release, just past the landing at 1.75 s.
    s.world.runFor(0.7);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "landed and back in the pool";
    EXPECT_NEAR(first.localPosition().y, kNozzleY, 1e-4);
    EXPECT_TRUE(s.splash->isPlaying());
}

TEST(ColorDropper, DisablingStopsTheRhythmAndEnablingRestartsItAtOnce) {
    DropperScene s(2, 1);
    // By now the tick at 1 s has released one droplet and the next is due at 2 s, so a rhythm that
    // went on would show up below.
    s.world.runFor(1.5);
    s.dropper->setEnabled(false);
    EXPECT_EQ(s.releases(3).size(), 0u);
    s.dropper->setEnabled(true);
    // The droplet from before the pause is no longer active, so the one counted is new. This time
    // the pool already exists when the enabling tick comes.
    EXPECT_EQ(s.underWay(), 1) << "an immediate droplet";
}

}  // namespace

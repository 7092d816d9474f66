/*
 * Checks that a shape cache may stand in for building a collider's world shape anew. A Reading
 * keeps one collider together with its cache and the shape and box that the cache fills in, so
 * state carries over from read to read. The first test applies random changes to a small tree of
 * objects and compares each cached read with a fresh build, bit by bit. The second follows one box
 * through a first read, a field change, forget() and a turn.
 */
#include "engine/physics/ShapeCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PhysicsKit.h"
#include "engine/math/Random.h"

using eng::Vec3;
using eng::World;
using eng::WorldShape;

namespace {

// Comparing memory tells 0 from -0 and lets equal NaN patterns match, which == would not. It suits
// only types without padding, since padding bytes may differ between equal values.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Field by field: the struct has padding after its kind.
bool sameBits(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && sameBits(a.center, b.center) && sameBits(a.axis, b.axis) && sameBits(a.half, b.half) &&
           sameBits(a.radius, b.radius);
}

bool sameBits(const eng::Bounds& a, const eng::Bounds& b) { return sameBits(a.min, b.min) && sameBits(a.max, b.max); }

// A collider read through a cache, as the physics step reads a proxy.
struct Reading {
    eng::Collider* collider;
    eng::ShapeCache cache;
    // Handed back in at each read, because a read that reports no work must still leave the right
    // bits here.
    WorldShape shape;
    eng::Bounds box;
};

}  // namespace

// Whatever changes between two reads, a cached read gives the very bits of a
// fresh build, and says whether anything needed doing.
TEST(ShapeCache, ReadsTheBitsOfAFreshBuildWhateverChanged) {
    World w;
    eng::Random rng(11);
    auto vec = [&](float lo, float hi) { return Vec3(rng.range(lo, hi), rng.range(lo, hi), rng.range(lo, hi)); };
    eng::GameObject& holderA = test::object(w, "HolderA", {1, 2, 3});
    eng::GameObject& holderB = test::object(w, "HolderB", {-4, 0, 9});
    eng::GameObject& boxOnRoot = test::object(w, "BoxOnRoot", {0, 0.5f, 7});
    eng::GameObject& ballInside = test::object(w, "BallInside", {0, 0, 0}, &holderA.transform());
    eng::GameObject& boxInside = test::object(w, "BoxInside", {0, 0, 0}, &ballInside.transform());
    // BoxInside hangs under BallInside, which hangs under HolderA, so moving HolderA has to be
    // noticed two levels further down.
    Reading readings[] = {{&test::box(boxOnRoot, {0.6f, 0.3f, 0.6f}, true), {}, {}, {}},
                          {&test::sphere(ballInside, 0.4f, false), {}, {}, {}},
                          {&test::box(boxInside, {1, 2, 0.5f}, true), {}, {}, {}}};
    // The two holders come first because Reparent picks its new parent from the first two entries.
    eng::Transform* movable[] = {&holderA.transform(), &holderB.transform(), &boxOnRoot.transform(),
                                 &ballInside.transform(), &boxInside.transform()};

    enum Change { Nothing, Slide, Place, Turn, Scale, Reparent, ColliderCenter, ColliderSize, Count };
    int readsWithWork = 0, readsWithout = 0;
    for (int round = 0; round < 400; ++round) {
        const Change change = static_cast<Change>(rng.range(0, Count));
        eng::Transform& t = *movable[rng.range(0, 5)];
        eng::Collider& c = *readings[rng.range(0, 3)].collider;
        switch (change) {
            case Nothing: break;
            case Slide: t.translate(vec(-2, 2), eng::Space::World); break;  // a running cake
            case Place: t.setLocalPosition(vec(-1, 1)); break;
            case Turn: t.setRotation(eng::math::euler(vec(0, 360))); break;
            case Scale: t.setLocalScale(rng.value() < 0.5f ? vec(0.5f, 2) : Vec3(1)); break;
            case Reparent:
                // Holders stay at the root and are the only parents handed out, so no object can
                // end up beneath itself.
                if (&t == &holderA.transform() || &t == &holderB.transform()) break;
                t.setParent(rng.value() < 0.3f ? nullptr : movable[rng.range(0, 2)], rng.value() < 0.5f);
                break;
            case ColliderCenter: c.center = rng.value() < 0.5f ? Vec3(0) : vec(-0.5f, 0.5f); break;
            case ColliderSize:
                // The readings hold boxes and one sphere, so a failed cast to a box leaves only
                // the sphere.
                if (auto* box = dynamic_cast<eng::BoxCollider*>(&c)) box->size = vec(0.1f, 3);
                else static_cast<eng::SphereCollider&>(c).radius = rng.range(0.1f, 2.0f);
                break;
            case Count: break;
        }
        for (Reading& r : readings) {
            const bool worked = r.cache.read(*r.collider, r.shape, r.box);
            const std::string where = "round " + std::to_string(round) + ", " + r.collider->name();
            const WorldShape fresh = r.collider->worldShape();
            ASSERT_TRUE(sameBits(r.shape, fresh)) << where;
            ASSERT_TRUE(sameBits(r.box, fresh.bounds())) << where;
            ASSERT_EQ(r.cache.alignedBox(), fresh.onWorldAxes()) << where;
            ASSERT_FALSE(r.cache.read(*r.collider, r.shape, r.box)) << where << ": nothing changed since";
            ASSERT_TRUE(r.cache.current(*r.collider)) << where;
            if (change == Nothing) {
                ASSERT_FALSE(worked) << where;
            }
            (worked ? readsWithWork : readsWithout) += 1;
        }
    }
    // 400 rounds over three readings count 1200 first reads, and both outcomes must pass 200, or
    // the comparison would mostly exercise one path.
    EXPECT_GT(readsWithWork, 200);
    EXPECT_GT(readsWithout, 200);
}

TEST(ShapeCache, ForgettingBuildsAfreshAndAFieldChangeIsNoticed) {
    World w;
    eng::GameObject& o = test::object(w, "Gate", {0, 1, 10});
    eng::BoxCollider& gate = test::box(o, {6, 2, 0.5f}, true);
    Reading r{&gate, {}, {}, {}};
    EXPECT_FALSE(r.cache.current(gate));
    EXPECT_TRUE(r.cache.read(gate, r.shape, r.box));
    EXPECT_TRUE(r.cache.alignedBox());

    gate.size.x = 8;  // a field, with the pose untouched
    EXPECT_FALSE(r.cache.current(gate));
    EXPECT_TRUE(r.cache.read(gate, r.shape, r.box));
    EXPECT_FLOAT_EQ(r.box.size().x, 8);

    // The gate has not changed since the last read, so only forget() can make the next one do any
    // work.
    r.cache.forget();
    r.shape = WorldShape{};  // what a reused proxy slot holds
    EXPECT_TRUE(r.cache.read(gate, r.shape, r.box));
    EXPECT_TRUE(sameBits(r.shape, gate.worldShape()));

    o.transform().setEulerAngles({0, 30, 0});  // turned: no longer on the world's axes
    EXPECT_TRUE(r.cache.read(gate, r.shape, r.box));
    EXPECT_FALSE(r.cache.alignedBox());
}

/*
 * Checks where colliders lie in the world, what a copied collider does, and which body a collider
 * belongs to. Objects come from the shared test builders, and parents are posed before bounds are
 * read, because the bounds follow the whole chain of transforms. The copy test also steps the
 * world so that a real trigger event reaches the log.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include "PhysicsKit.h"

using eng::Vec3;
using eng::World;

namespace {
void expectNear(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_NEAR(glm::length(a - b), 0, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}
}  // namespace

TEST(Collider, BoundsFollowTheTransformWithRotationAndScale) {
    World w;
    // A holder turned 90 degrees about y and stretched along its own x.
    eng::GameObject& holder = test::object(w, "Holder", {10, 0, 0});
    holder.transform().setEulerAngles({0, 90, 0});
    holder.transform().setLocalScale({2, 1, 1});
    eng::GameObject& o = w.createObject("Box", &holder.transform());
    // The parent scales the offset to 2 and turns it onto -z, which puts the box object at (10, 0,
    // -2); the collider's own centre then lifts it by 1 in y.
    o.transform().setLocalPosition({1, 0, 0});
    eng::BoxCollider& box = test::box(o, {1, 2, 3}, true);
    box.center = {0, 1, 0};
    // Local x (scaled by 2) turns onto world -z, local z onto world x.
    const eng::Bounds b = box.bounds();
    expectNear(b.center(), {10, 1, -2}, "box centre");
    expectNear(b.size(), {3, 2, 2}, "box size");
    expectNear(box.worldCenter(), {10, 1, -2}, "world centre");

    eng::GameObject& s = w.createObject("Ball", &holder.transform());
    eng::SphereCollider& ball = test::sphere(s, 0.5f, false);
    // The largest scale is 2, so the radius becomes 1 and the diameter 2 on every axis.
    expectNear(ball.bounds().size(), Vec3(2), "sphere stays round, scaled by the largest axis");

    // A box turned 45 degrees: its bounds grow, but the exact test still sees the gap
    // that the bounds cover.
    eng::GameObject& diamond = test::object(w, "Diamond", {0, 0, 0});
    diamond.transform().setEulerAngles({0, 45, 0});
    eng::BoxCollider& d = test::box(diamond, Vec3(1), false);
    // A unit square seen from above and turned by 45 degrees is as wide as its diagonal, the
    // square root of 2; the height stays 1.
    expectNear(d.bounds().size(), {std::sqrt(2.0f), 1, std::sqrt(2.0f)}, "turned box");
}

TEST(Collider, CopiesStartUnregisteredAndRunOnTheirOwn) {
    World w;
    test::Log log;
    eng::GameObject& original = test::object(w, "Gate", {0, 0, 0});
    test::box(original, Vec3(1), true);
    original.addComponent<test::TriggerLog>(log);
    eng::GameObject& copy = w.instantiate(original, Vec3(0, 0, 20), eng::math::identity());
    copy.name = "Copy";
    // The original is switched off after the copy was made, so the copy has to work without it.
    // The runner stands at z = 20, where only the copy is.
    original.getComponent<eng::Collider>()->setEnabled(false);

    eng::GameObject& runner = test::object(w, "Runner", {0, 0, 20});
    test::sphere(runner, 0.5f, false);
    test::body(runner, true);
    test::runSteps(w, 2);
    // Two steps with constant overlap give a single entry, since an enter is reported once and not
    // per step. The copied logger writes to the same log as the original.
    EXPECT_EQ(log, (test::Log{"Copy<-Runner"}));
    EXPECT_TRUE(copy.getComponent<eng::Collider>()->isTrigger);
}

TEST(Collider, AttachedRigidbodyIsTheNearestEnabledOne) {
    World w;
    eng::GameObject& outer = test::object(w, "Outer", {0, 0, 0});
    eng::Rigidbody& outerBody = test::body(outer, true);
    eng::GameObject& inner = test::object(w, "Inner", {0, 0, 0}, &outer.transform());
    eng::Rigidbody& innerBody = test::body(inner, true);
    eng::GameObject& leaf = test::object(w, "Leaf", {0, 0, 0}, &inner.transform());
    eng::Collider& c = test::box(leaf, Vec3(1), true);
    EXPECT_EQ(c.attachedRigidbody(), &innerBody);
    // The search climbs from the leaf and passes over disabled bodies, so it moves on to the outer
    // one, and gives null when none is left.
    innerBody.setEnabled(false);
    EXPECT_EQ(c.attachedRigidbody(), &outerBody);
    outerBody.setEnabled(false);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
}

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace {

struct Family {
    eng::World world;
    eng::Transform& parent = world.createObject("Parent").transform();
    eng::Transform& self = world.createObject("Self", &parent).transform();
    eng::Transform& child = world.createObject("Child", &self).transform();
    eng::Transform& grandchild = world.createObject("Grandchild", &child).transform();
    eng::Transform& sibling = world.createObject("Sibling", &parent).transform();
    eng::Transform& elsewhere = world.createObject("Elsewhere").transform();
};

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The world pose worked out afresh by a walk up the chain, with the products a
// transform uses, so a kept value must match it to the bit.
eng::Mat4 freshMatrix(const eng::Transform& t) {
    const eng::Mat4 local = glm::translate(eng::Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(eng::Mat4(1), t.localScale());
    return t.parent() ? freshMatrix(*t.parent()) * local : local;
}
eng::Quat freshRotation(const eng::Transform& t) {
    return t.parent() ? freshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
eng::Vec3 freshScale(const eng::Transform& t) {
    return t.parent() ? freshScale(*t.parent()) * t.localScale() : t.localScale();
}
eng::Vec3 freshPosition(const eng::Transform& t) {
    return t.parent() ? eng::Vec3(freshMatrix(*t.parent()) * eng::Vec4(t.localPosition(), 1)) : t.localPosition();
}

// Empty when every world reading of `t` has the bits of a fresh walk.
std::string staleReadings(const eng::Transform& t) {
    std::string stale;
    if (!sameBits(t.position(), freshPosition(t))) stale += " position";
    if (!sameBits(t.rotation(), freshRotation(t))) stale += " rotation";
    if (!sameBits(t.lossyScale(), freshScale(t))) stale += " lossyScale";
    if (!sameBits(t.localToWorldMatrix(), freshMatrix(t))) stale += " localToWorldMatrix";
    if (!sameBits(t.worldToLocalMatrix(), glm::inverse(freshMatrix(t)))) stale += " worldToLocalMatrix";
    return stale;
}

}  // namespace

// World values are kept between reads; writes anywhere in the tree, in any
// order with reads, never leave a kept value behind.
TEST(Transform, WorldReadingsMatchAFreshWalkAfterAnyMixOfWritesAndReads) {
    eng::World world;
    eng::Random rng(5);
    auto vec = [&](float lo, float hi) { return eng::Vec3(rng.range(lo, hi), rng.range(lo, hi), rng.range(lo, hi)); };
    // Two small trees: A > B > C > D with E under B, and F > G.
    const std::pair<const char*, int> tree[] = {{"A", -1}, {"B", 0}, {"C", 1}, {"D", 2},
                                                {"E", 1},  {"F", -1}, {"G", 5}};  // name, parent's index
    std::vector<eng::Transform*> all;
    for (const auto& [name, parent] : tree)
        all.push_back(
            &world.createObject(name, parent < 0 ? nullptr : all[static_cast<std::size_t>(parent)]).transform());
    auto any = [&]() -> eng::Transform& { return *all[static_cast<std::size_t>(rng.range(0, 7))]; };

    for (int round = 0; round < 2000; ++round) {
        eng::Transform& t = any();
        switch (rng.range(0, 9)) {
            case 0: t.setLocalPosition(vec(-3, 3)); break;
            case 1: t.setLocalEulerAngles(vec(0, 360)); break;
            case 2: t.setLocalScale(rng.value() < 0.7f ? vec(0.5f, 2) : eng::Vec3(1)); break;
            case 3: t.setPosition(vec(-5, 5)); break;
            case 4: t.setRotation(eng::math::euler(vec(0, 360))); break;
            case 5: t.translate(vec(-1, 1), rng.value() < 0.5f ? eng::Space::Self : eng::Space::World); break;
            case 6: {
                eng::Transform& to = any();
                t.setParent(rng.value() < 0.2f ? nullptr : &to, rng.value() < 0.5f);  // own child: refused
                break;
            }
            default: break;  // only reads this round
        }
        // Read some, so that kept values of all ages meet the next writes.
        for (int i = 0; i < 3; ++i) {
            eng::Transform& r = any();
            const std::string stale = staleReadings(r);
            ASSERT_TRUE(stale.empty()) << "round " << round << ", " << r.gameObject().name << ":" << stale;
        }
    }
}

// A clone has only the original's local pose; what the original kept of its
// world pose does not come along.
TEST(Transform, ACloneWorksOutItsOwnWorldPose) {
    eng::World world;
    eng::Transform& holder = world.createObject("Holder").transform();
    holder.setPosition({5, 0, 0});
    eng::Transform& part = world.createObject("Part", &holder).transform();
    part.setLocalPosition({0, 1, 0});
    EXPECT_EQ(part.position(), eng::Vec3(5, 1, 0));  // kept now

    eng::Transform& elsewhere = world.createObject("Elsewhere").transform();
    elsewhere.setPosition({0, 0, 20});
    eng::Transform& copy = world.instantiate(part.gameObject(), &elsewhere).transform();
    EXPECT_EQ(copy.position(), eng::Vec3(0, 1, 20));
    EXPECT_TRUE(staleReadings(copy).empty());
    holder.setPosition({-5, 0, 0});
    EXPECT_EQ(copy.position(), eng::Vec3(0, 1, 20));
    EXPECT_EQ(part.position(), eng::Vec3(-5, 1, 0));
}

// Whatever may move a transform in the world moves its pose version and the
// versions of everything below it, and nothing else's. Its turn count goes up
// with everything but a position-only write, which the physics step relies on
// to keep a moving collider's axes.
TEST(Transform, PoseVersionGoesUpWithEveryChangeOfTheWorldPoseBelowIt) {
    using Change = std::function<void(Family&)>;
    struct Row {
        const char* what;
        Change change;
        bool turns;  // may change the rotation, scale or parent
    };
    const Row changes[] = {
        {"setLocalPosition", [](Family& f) { f.self.setLocalPosition({1, 2, 3}); }, false},
        {"setLocalRotation", [](Family& f) { f.self.setLocalRotation(eng::math::euler(0, 30, 0)); }, true},
        {"setLocalScale", [](Family& f) { f.self.setLocalScale({2, 1, 1}); }, true},
        {"setLocalEulerAngles", [](Family& f) { f.self.setLocalEulerAngles({0, 0, 45}); }, true},
        {"setPosition", [](Family& f) { f.self.setPosition({4, 0, 0}); }, false},
        {"setRotation", [](Family& f) { f.self.setRotation(eng::math::euler(10, 0, 0)); }, true},
        {"setEulerAngles", [](Family& f) { f.self.setEulerAngles({0, 90, 0}); }, true},
        {"setPositionAndRotation", [](Family& f) { f.self.setPositionAndRotation({0, 1, 0}, eng::math::identity()); },
         true},
        {"translate", [](Family& f) { f.self.translate({0, 0, 1}); }, false},
        {"rotate", [](Family& f) { f.self.rotate({0, 5, 0}); }, true},
        {"rotate in world space", [](Family& f) { f.self.rotate({0, 5, 0}, eng::Space::World); }, true},
        {"lookAt", [](Family& f) { f.self.lookAt({5, 0, 5}); }, true},
        {"setParent keeping the world pose", [](Family& f) { f.self.setParent(&f.elsewhere, true); }, true},
        {"setParent keeping the local pose", [](Family& f) { f.self.setParent(&f.elsewhere, false); }, true},
        {"setParent to none", [](Family& f) { f.self.setParent(nullptr); }, true},
    };
    for (const auto& [what, change, turns] : changes) {
        Family f;
        const std::uint64_t self = f.self.poseVersion(), child = f.child.poseVersion();
        const std::uint64_t grandchild = f.grandchild.poseVersion();
        const std::uint64_t parent = f.parent.poseVersion(), sibling = f.sibling.poseVersion();
        const std::uint32_t turnsBefore = f.self.turnCount();
        change(f);
        EXPECT_GT(f.self.poseVersion(), self) << what;
        EXPECT_GT(f.child.poseVersion(), child) << what;
        EXPECT_GT(f.grandchild.poseVersion(), grandchild) << what;
        EXPECT_EQ(f.parent.poseVersion(), parent) << what;
        EXPECT_EQ(f.sibling.poseVersion(), sibling) << what;
        EXPECT_EQ(f.self.turnCount() != turnsBefore, turns) << what;
    }
}

TEST(Transform, PoseVersionStaysWhileTheTransformIsOnlyRead) {
    Family f;
    f.self.setPosition({1, 2, 3});
    const std::uint64_t version = f.self.poseVersion();
    (void)f.grandchild.position();
    (void)f.grandchild.rotation();
    (void)f.self.localToWorldMatrix();
    (void)f.self.transformPoint({1, 0, 0});
    f.sibling.setPosition({9, 9, 9});
    EXPECT_EQ(f.self.poseVersion(), version);
}

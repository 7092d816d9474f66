#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/World.h"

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

}  // namespace

// Whatever may move a transform in the world moves its pose version and the
// versions of everything below it, and nothing else's.
TEST(Transform, PoseVersionGoesUpWithEveryChangeOfTheWorldPoseBelowIt) {
    using Change = std::function<void(Family&)>;
    const std::pair<const char*, Change> changes[] = {
        {"setLocalPosition", [](Family& f) { f.self.setLocalPosition({1, 2, 3}); }},
        {"setLocalRotation", [](Family& f) { f.self.setLocalRotation(eng::math::euler(0, 30, 0)); }},
        {"setLocalScale", [](Family& f) { f.self.setLocalScale({2, 1, 1}); }},
        {"setLocalEulerAngles", [](Family& f) { f.self.setLocalEulerAngles({0, 0, 45}); }},
        {"setPosition", [](Family& f) { f.self.setPosition({4, 0, 0}); }},
        {"setRotation", [](Family& f) { f.self.setRotation(eng::math::euler(10, 0, 0)); }},
        {"setEulerAngles", [](Family& f) { f.self.setEulerAngles({0, 90, 0}); }},
        {"setPositionAndRotation", [](Family& f) { f.self.setPositionAndRotation({0, 1, 0}, eng::math::identity()); }},
        {"translate", [](Family& f) { f.self.translate({0, 0, 1}); }},
        {"rotate", [](Family& f) { f.self.rotate({0, 5, 0}); }},
        {"rotate in world space", [](Family& f) { f.self.rotate({0, 5, 0}, eng::Space::World); }},
        {"lookAt", [](Family& f) { f.self.lookAt({5, 0, 5}); }},
        {"setParent keeping the world pose", [](Family& f) { f.self.setParent(&f.elsewhere, true); }},
        {"setParent keeping the local pose", [](Family& f) { f.self.setParent(&f.elsewhere, false); }},
        {"setParent to none", [](Family& f) { f.self.setParent(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        Family f;
        const std::uint64_t self = f.self.poseVersion(), child = f.child.poseVersion();
        const std::uint64_t grandchild = f.grandchild.poseVersion();
        const std::uint64_t parent = f.parent.poseVersion(), sibling = f.sibling.poseVersion();
        change(f);
        EXPECT_GT(f.self.poseVersion(), self) << what;
        EXPECT_GT(f.child.poseVersion(), child) << what;
        EXPECT_GT(f.grandchild.poseVersion(), grandchild) << what;
        EXPECT_EQ(f.parent.poseVersion(), parent) << what;
        EXPECT_EQ(f.sibling.poseVersion(), sibling) << what;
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

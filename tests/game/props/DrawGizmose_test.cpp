/*
 * Checks the guide shape that OnDrawGizmos returns for an object with a box, a sphere, both or
 * neither. A collider that is found decides shape and place; without one, or with ObjPosition set,
 * the guide sits at the object and takes its scale as the box size.
 */
#include "game/props/DrawGizmose.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using game::DrawGizmose;
using game::Shape;

TEST(DrawGizmose, TheGuideFollowsTheObjectsColliderOrTheObjectItself) {
    enum class Volume { None, Box, Sphere, Both };
    struct Row {
        const char* what;
        Volume volume;
        bool objPosition;  // as designer-set
        // A collider overrides this, as the first two rows show by setting the opposite shape.
        Shape setShape;    // as designer-set
        Shape shape;
        eng::Vec3 center;
        eng::Vec3 size;  // Box (1, 1, 1) for a sphere
        float radius;    // Sphere (1 for a box)
        // Drawing can change the flag: with no collider to follow, it is switched on.
        bool objPositionAfter;
    };
    // The object stands at (2, 0, 10) with scale (2, 1, 3); colliders are centred 1 up in its space.
    const Row rows[] = {
        {"box collider", Volume::Box, false, Shape::Sphere, Shape::Box, {2, 1, 10}, {1, 2, 1.5f}, 1, false},
        {"sphere collider", Volume::Sphere, false, Shape::Box, Shape::Sphere, {2, 1, 10}, {1, 1, 1}, 0.7f, false},
        {"sphere wins over box", Volume::Both, false, Shape::Box, Shape::Sphere, {2, 1, 10}, {1, 1, 1}, 0.7f, false},
        {"box at the object", Volume::Box, true, Shape::Box, Shape::Box, {2, 0, 10}, {2, 1, 3}, 1, true},
        {"no collider, box as set", Volume::None, false, Shape::Box, Shape::Box, {2, 0, 10}, {2, 1, 3}, 1, true},
        {"no collider, sphere as set", Volume::None, false, Shape::Sphere, Shape::Sphere, {2, 0, 10}, {1, 1, 1}, 1, true},
    };
    for (const Row& row : rows) {
        // A world per row, so no colliders carry over.
        eng::World world;
        eng::GameObject& object = world.createObject("Prop");
        object.transform().setPosition({2, 0, 10});
        object.transform().setLocalScale({2, 1, 3});
        if (row.volume == Volume::Box || row.volume == Volume::Both) {
            auto& box = object.addComponent<eng::BoxCollider>();
            box.center = {0, 1, 0};
            // Scaled by (2, 1, 3) this gives the expected (1, 2, 1.5). The centre becomes (2, 0,
            // 10) + (0, 1, 0) = (2, 1, 10).
            box.size = {0.5f, 2, 0.5f};
        }
        if (row.volume == Volume::Sphere || row.volume == Volume::Both) {
            auto& sphere = object.addComponent<eng::SphereCollider>();
            sphere.center = {0, 1, 0};
            // The radius is expected back as 0.7, so the object's scale does not enter into it.
            sphere.radius = 0.7f;
        }
        auto& gizmo = object.addComponent<DrawGizmose>();
        gizmo.ObjPosition = row.objPosition;
        gizmo.m_Shape = row.setShape;
        gizmo.color = {1, 0, 0, 0.3f};
        const game::GuideShape guide = gizmo.OnDrawGizmos();
        EXPECT_EQ(guide.shape, row.shape) << row.what;
        // Centre and size are compared by distance, since they come from float transforms.
        EXPECT_LT(glm::length(guide.center - row.center), 1e-4f) << row.what;
        EXPECT_LT(glm::length(guide.size - row.size), 1e-4f) << row.what;
        EXPECT_FLOAT_EQ(guide.radius, row.radius) << row.what;
        EXPECT_EQ(gizmo.ObjPosition, row.objPositionAfter) << row.what;
        EXPECT_EQ(guide.color, gizmo.color) << row.what;
    }
}

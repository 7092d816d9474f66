/*
 * Checks how PositionChilds collects the direct children tagged Gate and spaces them along z from
 * startPos, each one distance lower than the last. The marker sp ends half a distance beyond the
 * last gate.
 */
#include "game/props/PositionObjects.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using game::PositionObjects;

namespace {

struct PositionObjectsTest : ::testing::Test {
    eng::World world;
    PositionObjects* row = nullptr;

    void SetUp() override {
        eng::GameObject& root = world.createObject("GateRow");
        root.transform().setPosition({0, 0, 100});  // gates go to world z, whatever the row's place
        row = &root.addComponent<PositionObjects>();
        row->startPos = 40;
        row->distance = 6;
        row->sp = &world.createObject("End").transform();
    }
    // The position is in world space, and the parent defaults to the row itself.
    eng::Transform& child(const char* name, const char* tag, eng::Vec3 at, eng::Transform* parent = nullptr) {
        eng::GameObject& o = world.createObject(name, parent ? parent : &row->transform());
        o.tag = tag;
        o.transform().setPosition(at);
        return o.transform();
    }
};

}  // namespace

TEST_F(PositionObjectsTest, DirectGateChildrenLineUpTowardsMinusZAndTheMarkerFollows) {
    eng::Transform& first = child("Gate A", "Gate", {1.1f, 0.5f, 3});
    eng::Transform& sign = child("Sign", "Untagged", {0, 4, 7});
    eng::Transform& second = child("Gate B", "Gate", {-1.1f, 0, 150});
    eng::Transform& nested = child("Gate B/Inner", "Gate", {-1.1f, 0, 151}, &second);
    eng::Transform& third = child("Gate C", "Gate", {0.3f, 0.2f, 9});

    row->PositionChilds();
    ASSERT_EQ(row->DirectChilds.size(), 3u);
    // Index 1 is Gate B although the sign comes between the gates, so other children take up no
    // slot.
    EXPECT_EQ(row->DirectChilds[1].get(), &second);
    auto near = [](eng::Vec3 a, eng::Vec3 b) { return glm::length(a - b) < 1e-4f; };
    // With startPos 40 and distance 6 the gates land at 40, 34 and 28, and the marker at 28 - 3 =
    // 25. The first gate's x and y become 0, while the later ones keep theirs.
    EXPECT_TRUE(near(first.position(), {0, 0, 40}));
    EXPECT_TRUE(near(second.position(), {-1.1f, 0, 34}));
    EXPECT_TRUE(near(third.position(), {0.3f, 0.2f, 28}));
    EXPECT_TRUE(near(row->sp->position(), {0.3f, 0.2f, 25}));
    EXPECT_TRUE(near(sign.position(), {0, 4, 7}));            // not a gate
    EXPECT_TRUE(near(nested.localPosition(), {0, 0, 1}));     // not a direct child: rides with its parent
}

TEST_F(PositionObjectsTest, WithNoGateChildrenNothingMoves) {
    eng::Transform& sign = child("Sign", "Untagged", {2, 0, 7});
    // A place no calculation here would produce, so an untouched marker is recognisable.
    row->sp->setPosition({5, 5, 5});
    row->PositionChilds();
    EXPECT_TRUE(row->DirectChilds.empty());
    EXPECT_EQ(sign.position(), eng::Vec3(2, 0, 7));
    EXPECT_EQ(row->sp->position(), eng::Vec3(5, 5, 5));
}

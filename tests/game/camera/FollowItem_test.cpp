#include "game/camera/FollowItem.h"

#include <gtest/gtest.h>

#include "tests/game/camera/RunnerRig.h"

namespace {

// The followed object jumps sideways: depth snaps to it plus Diff, height stays, and the
// sideways slide lags, but never further behind than the stack's maxDistance nor off the road.
TEST(FollowItem, SlidesAfterItsObjectWithinTheStacksBoundAndTheRoad) {
    struct Row {
        float maxDistance;
        float jumpTo;
        float minX, maxX;  // where x is after one frame
    };
    const Row rows[] = {
        {0, 1.5f, 0.0f, 1.0f},    // unbounded: a plain smoothed lag
        {0.4f, 1.5f, 1.1f, 1.1f},  // held 0.4 from it
        {0.4f, 5.0f, 2.0f, 2.0f},  // the road ends at RampWidth 2
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.maxDistance);
        SCOPED_TRACE(row.jumpTo);
        cameratest::RunnerRig r;
        r.stack->maxDistance = row.maxDistance;
        eng::Transform& followed = r.world.createObject("FrontCake").transform();
        eng::GameObject& item = r.world.createObject("Item");
        item.transform().setPosition({0, 2, 0});
        auto& follow = item.addComponent<game::FollowItem>();
        follow.ObjtoFollow = &followed;
        follow.Diff = 1.5f;
        r.world.step(1.0f / 60);  // starts: takes the stack and the road's width
        EXPECT_EQ(follow.manager.get(), r.stack);
        EXPECT_EQ(follow.sideLimit(), 2);

        followed.setPosition({row.jumpTo, 0.7f, 12});
        follow.LerpMethod();
        const eng::Vec3 at = item.transform().position();
        EXPECT_GE(at.x, row.minX - 1e-4f);
        EXPECT_LE(at.x, row.maxX + 1e-4f);
        EXPECT_FLOAT_EQ(at.y, 2);
        EXPECT_FLOAT_EQ(at.z, 13.5f);
    }
}

}  // namespace

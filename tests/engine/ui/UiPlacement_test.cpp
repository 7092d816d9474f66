/*
 * Checks the way from a world point through a camera to screen pixels, and from there into the
 * local units of a UI rectangle.
 */
#include "engine/ui/UiPlacement.h"

#include "UiFixture.h"
#include "engine/graphics/Camera.h"

namespace {
struct UiPlacementTest : test::UiFixture {};
}  // namespace

TEST_F(UiPlacementTest, WorldPointsLandOnTheCanvasThroughTheMainCamera) {
    EXPECT_FALSE(eng::worldToScreen(world, {0, 0, 10}));  // no camera yet
    auto& cameraObject = world.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.setScreenSize(1080, 1920);

    const auto screen = eng::worldToScreen(world, {0, 0, 10});
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->x, 540, 1e-3f);
    EXPECT_NEAR(screen->y, 960, 1e-3f);

    // Half the canvas scale: local units are twice the pixels.
    input.queue(eng::InputEvent::screen(540, 960));
    // The camera is given the new size by hand, next to the input event that resizes the canvas;
    // both must agree for the result to hold.
    camera.setScreenSize(540, 960);
    frame();
    auto& panel = element("Panel", {100, 0}, {200, 200});
    auto& rt = *panel.getComponent<eng::RectTransform>();
    const auto local = eng::worldToCanvasLocal(camera, {0, 0, 10}, rt);
    ASSERT_TRUE(local);
    // The point lands on the screen centre, x 270. The panel's centre is 100 units, or 50 pixels,
    // to the right at 320, so the point is -50 pixels or -100 local units from it.
    EXPECT_NEAR(local->x, -100, 1e-3f);
    EXPECT_NEAR(local->y, 0, 1e-3f);
    EXPECT_FALSE(eng::worldToCanvasLocal(camera, {0, 0, -10}, rt));  // behind the camera
}

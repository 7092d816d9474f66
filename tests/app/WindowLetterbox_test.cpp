// The game's picture in windows of other shapes, and window points in game pixels.
#include "app/WindowLetterbox.h"

#include <gtest/gtest.h>

TEST(Letterbox, FitsTheLargestPictureOfTheGamesShapeCentred) {
    struct Row {
        const char* name;
        int drawableWidth, drawableHeight;
        app::Letterbox expected;
    };
    const float portrait = 9.0f / 16.0f;
    // The expected boxes are whole pixels. For 1920x1080 the width is 1080 * 9 / 16 = 607.5,
    // rounded to 608, and the left bar (1920 - 608) / 2 = 656. For the square, 562.5 becomes 563
    // and the bar of 218.5 loses its half.
    const Row rows[] = {
        {"same shape", 720, 1280, {0, 0, 720, 1280}},
        {"same shape, high density", 1440, 2560, {0, 0, 1440, 2560}},
        {"a pixel off is used whole", 721, 1280, {0, 0, 721, 1280}},
        {"landscape fullscreen: bars left and right", 1920, 1080, {656, 0, 608, 1080}},
        {"too tall: bars above and below", 720, 1600, {0, 160, 720, 1280}},
        {"square", 1000, 1000, {218, 0, 563, 1000}},
        {"tiny", 1, 1, {0, 0, 1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(app::Letterbox::fit(r.drawableWidth, r.drawableHeight, portrait), r.expected);
    }
}

TEST(WindowGeometry, WindowPointsBecomeGamePixelsFromTheBottomLeftOfThePicture) {
    // A 960x540 window on a double-density screen, bars left and right.
    const auto g = app::WindowGeometry::of(960, 540, 1920, 1080, 9.0f / 16.0f);
    ASSERT_EQ(g.box, (app::Letterbox{656, 0, 608, 1080}));
    // The box is in drawable pixels, so its left edge is halved to get window points.
    const eng::Vec2 topLeftOfPicture = g.fromWindow(656 / 2.0f, 0);
    EXPECT_FLOAT_EQ(topLeftOfPicture.x, 0);
    EXPECT_FLOAT_EQ(topLeftOfPicture.y, 1080);
    const eng::Vec2 centre = g.fromWindow(480, 270);
    // 480 points are pixel 960; less the bar of 656 that is 304, half the picture's width.
    EXPECT_FLOAT_EQ(centre.x, 960 - 656);
    EXPECT_FLOAT_EQ(centre.y, 540);
    const eng::Vec2 inTheLeftBar = g.fromNormalised(0, 1);
    // Points in a bar are not clamped to the picture: they come out negative or beyond its size.
    EXPECT_FLOAT_EQ(inTheLeftBar.x, -656);
    EXPECT_FLOAT_EQ(inTheLeftBar.y, 0);
}

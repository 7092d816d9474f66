/*
 * Checks how a canvas turns a screen size into a scale, first on a bare Canvas through scaleFor(),
 * then in a stepped world where an anchored element has to follow a resize. The reference size is
 * 1080 x 1920, so scale 1 means one unit per pixel.
 */
#include "engine/ui/Canvas.h"

#include "UiFixture.h"

using eng::CanvasScaleMode;
using eng::Vec2;

namespace {
struct CanvasTest : test::UiFixture {};
}  // namespace

TEST(Canvas, ScaleBlendsWidthAndHeightInLogSpace) {
    struct Row {
        Vec2 screen;
        CanvasScaleMode mode;
        float match;
        float scale;
    };
    const Row rows[] = {
        {{1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1},
        {{720, 1280}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 2.0f / 3},
        {{1080, 2400}, CanvasScaleMode::ScaleWithScreenSize, 0, 1},
        {{1080, 2400}, CanvasScaleMode::ScaleWithScreenSize, 1, 1.25f},
        {{1440, 1920}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.1547005f},  // sqrt(4/3)
        {{500, 500}, CanvasScaleMode::ConstantPixelSize, 0.5f, 2},
    };
    for (const Row& r : rows) {
        eng::Canvas c;
        c.scaleMode = r.mode;
        c.matchWidthOrHeight = r.match;
        // Set for every row, yet only the ConstantPixelSize row answers 2, so the screen-relative
        // mode has to ignore it.
        c.scaleFactor = 2;
        EXPECT_NEAR(c.scaleFor(r.screen), r.scale, 1e-5f) << r.screen.x << "x" << r.screen.y;
    }
}

TEST_F(CanvasTest, ACornerElementFollowsTheScreenAtTwoSizes) {
    auto& badge = element("Badge", {0, 0}, {100, 100});
    auto& rt = *badge.getComponent<eng::RectTransform>();
    rt.setAnchors({1, 1}, {1, 1});
    rt.setPivot({1, 1});
    rt.setAnchoredPosition({-50, -50});
    frame();
    // The top-right corner of the screen less the 50 unit inset: 1080 - 50 and 1920 - 50.
    EXPECT_EQ(rt.screenRect().max(), Vec2(1030, 1870));
    EXPECT_EQ(rt.screenRect().size, Vec2(100, 100));

    // The new size is queued as input, so it counts only after the next frame(). The anchored
    // position stays in canvas units, and the 50 unit inset becomes 33.3 pixels.
    input.queue(eng::InputEvent::screen(720, 1280));
    frame();
    EXPECT_FLOAT_EQ(canvas.scale(), 2.0f / 3);
    EXPECT_NEAR(rt.screenRect().max().x, 720 - 50 * 2.0f / 3, 1e-3f);
    EXPECT_NEAR(rt.screenRect().max().y, 1280 - 50 * 2.0f / 3, 1e-3f);
    EXPECT_NEAR(rt.screenRect().size.x, 100 * 2.0f / 3, 1e-3f);
    EXPECT_EQ(rt.anchoredPosition(), Vec2(-50, -50));
    // The canvas rect covers the screen in canvas units.
    EXPECT_NEAR(canvas.rectTransform().rect().size.x, 1080, 1e-3f);
    EXPECT_NEAR(canvas.rectTransform().rect().size.y, 1920, 1e-3f);
}

/*
 * Draws a small canvas over a rendered frame on a real renderer and checks the resulting pixels. A
 * world with a red half and a half-transparent blue half is stepped once, the scene is rendered
 * and read back, then the UI is drawn on top and read back again. The first picture supplies the
 * background values the blended half is compared with.
 */
#include "engine/render/UiRenderer.h"

#include "RenderFixture.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

TEST(UiRenderer, DrawsTheCanvasOverTheFrameScaledToTheDrawable) {
    SL_REQUIRE_RENDERER(renderer);
    eng::UiRenderer ui;
    std::string error;
    ASSERT_TRUE(ui.init(error)) << error;
    EXPECT_EQ(ui.fontWarning(), "");

    eng::World world;
    auto& input = world.addSystem<eng::Input>();
    // UI laid out for a screen twice the drawable: it must still fill the drawable.
    input.setScreenSize(renderer->width() * 2, renderer->height() * 2);
    auto& root = world.createObject("Canvas");
    root.addComponent<eng::Canvas>();
    auto add = [&](const char* name, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Color c) -> eng::GameObject& {
        auto& go = world.createObject(name, &root.transform());
        auto& rt = go.addComponent<eng::RectTransform>();
        rt.setAnchors(anchorMin, anchorMax);
        // With no extra size the rect spans exactly its anchors, so the two images meet at the
        // middle of the canvas.
        rt.setSizeDelta({0, 0});
        go.addComponent<eng::Image>().color = c;
        return go;
    };
    add("Left", {0, 0}, {0.5f, 1}, {1, 0, 0, 1});                             // left half red
    add("Right", {0.5f, 0}, {1, 1}, {0, 0, 1, 1}).addComponent<eng::CanvasGroup>().setAlpha(0.5f);  // right half blue at half
    world.step(1.0f / 60);

    renderer->render(eng::buildRenderFrame(world));  // no camera: clears to the background
    // Must be read before ui.draw, which draws over the same pixels.
    const eng::PixelImage before = renderer->readPixels();
    ui.draw(world, renderer->width(), renderer->height());
    const eng::PixelImage shot = renderer->readPixels();
    const int w = renderer->width(), h = renderer->height();
    EXPECT_EQ(shot.channel(w / 4, h / 2, 0), 255);
    EXPECT_EQ(shot.channel(w / 4, h / 2, 2), 0);
    // Half-transparent blue over the background.
    const int bgBlue = before.channel(3 * w / 4, h / 2, 2);
    // Half of 255 plus half of what was there: a background blue of 51 would give 153. Red has
    // nothing added and simply halves. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(shot.channel(3 * w / 4, h / 2, 2), (255 + bgBlue) / 2, 2);
    EXPECT_NEAR(shot.channel(3 * w / 4, h / 2, 0), before.channel(3 * w / 4, h / 2, 0) / 2, 2);
    EXPECT_GT(ui.lastVertexCount(), 0);
}

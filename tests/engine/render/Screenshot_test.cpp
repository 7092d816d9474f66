/*
 * Checks saved screenshots by reading them back. The first case renders a frame, paints over half
 * of it with raw GL calls, saves a PNG and decodes it to see which row comes first; the second
 * expects a refused save to name its path. Both start by obtaining a renderer through
 * SL_REQUIRE_RENDERER.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/graphics/RenderFrame.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace eng;

TEST(Screenshot, PngHasTheTopRowFirst) {
    SL_REQUIRE_RENDERER(renderer);
    // Only the top half red: the file must show it at the top.
    RenderFrame frame;
    frame.background = {0, 0, 1};
    renderer->render(frame);
    const GlApi& gl = glApi();
    // Clear respects the scissor box, whose origin is the bottom-left corner, so y = height / 2
    // selects the upper half and leaves the lower half in the background colour.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(0, renderer->height() / 2, renderer->width(), renderer->height() / 2);
    gl.ClearColor(1, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);

    const auto path = std::filesystem::temp_directory_path() / "sugarline_screenshot_test.png";
    std::string error;
    ASSERT_TRUE(renderer->saveScreenshot(path.string(), error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, renderer->width());
    EXPECT_EQ(h, renderer->height());
    EXPECT_EQ(png[0], 255);  // top-left pixel: red
    EXPECT_EQ(png[2], 0);
    // stbi_load was asked for 4 channels, so a row takes w * 4 bytes and the last one starts after
    // h - 1 of them.
    const std::size_t lastRow = static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(w) * 4;
    EXPECT_EQ(png[lastRow], 0);  // bottom-left pixel: blue
    EXPECT_EQ(png[lastRow + 2], 255);
    stbi_image_free(png);
    std::filesystem::remove(path);
}

TEST(Screenshot, UnwritablePathIsAClearError) {
    SL_REQUIRE_RENDERER(renderer);
    std::string error;
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

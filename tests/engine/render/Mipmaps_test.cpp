/*
 * Runs halveImage over a table of small images and compares the size and pixels it returns with
 * the expected ones.
 */
#include <gtest/gtest.h>

#include "engine/render/Mipmaps.h"

using eng::halveImage;

TEST(Mipmaps, EachTexelIsTheRoundedMeanOfItsBlock) {
    struct Case {
        const char* what;
        int width, height, channels;
        std::vector<std::uint8_t> pixels;
        int halfWidth, halfHeight;
        std::vector<std::uint8_t> half;
    };
    // Channels are averaged separately: alpha in the first image is (255 + 255 + 0 + 1) / 4 =
    // 127.75, giving 128, while the second image's right block has a mean of 10.25 and gives 10.
    const Case cases[] = {
        {"2x2 RGBA", 2, 2, 4, {0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 1}, 1, 1, {64, 64, 64, 128}},
        {"4x2 coverage", 4, 2, 1, {0, 255, 10, 10, 255, 0, 10, 11}, 2, 1, {128, 10}},
        {"3x1: the odd column is dropped after its pair", 3, 1, 1, {100, 200, 50}, 1, 1, {150}},
        {"1x3: the height floors to one, the width stays one", 1, 3, 1, {0, 100, 7}, 1, 1, {50}},
        {"1x1 stays", 1, 1, 1, {42}, 1, 1, {42}},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        const auto half = halveImage(c.pixels, c.width, c.height, c.channels, w, h);
        EXPECT_EQ(w, c.halfWidth) << c.what;
        EXPECT_EQ(h, c.halfHeight) << c.what;
        EXPECT_EQ(half, c.half) << c.what;
    }
}

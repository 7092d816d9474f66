/*
 * Checks the textures painted from a named pattern or a full spec, along with the pixel access and
 * version counter of the texture class beneath them. Most tests paint a very small image and probe
 * single pixels whose colour follows from the size and cell count. The last one depends on order:
 * painting is put off until the first pixel access, so the version is read before any pixel is
 * touched.
 */
#include <gtest/gtest.h>

#include "engine/graphics/ProceduralTexture.h"

using namespace eng;

namespace {
// The tolerance is one and a half steps of an 8-bit channel, about 0.006. A value of 0.5 kept as
// 127/255 or 128/255 is off by only 0.002 and still matches.
bool near(const Color& a, const Color& b, float tolerance = 1.5f / 255) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}
}  // namespace

// Walks the published list of names, so a name listed there without a working builder fails here.
TEST(ProceduralTexture, EveryPatternBuildsFromItsName) {
    for (const std::string& name : proceduralPatterns()) {
        std::string error;
        TexturePtr t = makeProceduralTexture(name, &error);
        ASSERT_NE(t, nullptr) << name << ": " << error;
        EXPECT_EQ(t->name, name);
    }
}

TEST(ProceduralTexture, PatternsUseTheirColours) {
    ProceduralTextureSpec spec;
    spec.colorA = {1, 1, 1};
    spec.colorB = {1, 0, 0.5f};
    spec.size = 8;
    spec.cells = 2;

    // Eight pixels over two cells makes cells four wide. Pixel 4 therefore opens the second cell,
    // and (4, 4) has crossed in both directions, which brings back the first colour.
    spec.pattern = "checker";
    TexturePtr checker = makeProceduralTexture(spec);
    EXPECT_TRUE(near(checker->getPixel(0, 0), spec.colorA));
    EXPECT_TRUE(near(checker->getPixel(4, 0), spec.colorB));
    EXPECT_TRUE(near(checker->getPixel(4, 4), spec.colorA));

    // A ramp is two rows high whatever size is asked for. Clamping keeps filtering at one end from
    // mixing in the colour of the other.
    spec.pattern = "ramp";
    TexturePtr ramp = makeProceduralTexture(spec);
    EXPECT_EQ(ramp->height(), 2);
    EXPECT_TRUE(near(ramp->getPixel(0, 1), spec.colorA));
    EXPECT_TRUE(near(ramp->getPixel(7, 0), spec.colorB));
    EXPECT_EQ(ramp->wrap, TextureWrap::Clamp);

    // The pattern lives in the alpha channel: nearly opaque in the middle, nearly clear in the
    // corner.
    spec.pattern = "circle";
    TexturePtr spot = makeProceduralTexture(spec);
    EXPECT_GT(spot->getPixel(4, 4).a, 0.8f);
    EXPECT_LT(spot->getPixel(0, 0).a, 0.05f);
}

TEST(ProceduralTexture, NoiseIsTheSameForTheSameSeed) {
    ProceduralTextureSpec spec;
    spec.pattern = "noise";
    spec.size = 16;
    TexturePtr a = makeProceduralTexture(spec);
    TexturePtr b = makeProceduralTexture(spec);
    spec.seed = 7;
    TexturePtr c = makeProceduralTexture(spec);
    // Compares the whole pixel data exactly, with no tolerance, as the same seed must give
    // identical bytes.
    EXPECT_EQ(a->rgba(), b->rgba());
    EXPECT_NE(a->rgba(), c->rgba());
}

TEST(ProceduralTexture, UnknownPatternIsRefusedWithTheKnownNames) {
    std::string error;
    EXPECT_EQ(makeProceduralTexture("sprinkles", &error), nullptr);
    EXPECT_NE(error.find("'sprinkles'"), std::string::npos);
    EXPECT_NE(error.find("checker"), std::string::npos);
}

TEST(Texture, PixelsRoundTripAndApplyMovesTheVersion) {
    auto t = Texture::create(128, 2);
    const auto before = t->version();
    // Dividing by 127 makes the last column exactly 1, which the edge reads below rely on.
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 2; ++y) t->setPixel(x, y, {x / 127.0f, 0.5f, 0, 1});
    t->setPixel(500, 0, Color::black());  // outside: ignored
    t->apply();
    EXPECT_GT(t->version(), before);
    EXPECT_TRUE(near(t->getPixel(127, 1), {1, 0.5f, 0, 1}));
    EXPECT_TRUE(near(t->getPixel(200, 5), {1, 0.5f, 0, 1}));  // reads clamp to the edge
    // The list must match the pixel count: 128 by 2 needs 256 colours, so 3 are refused.
    EXPECT_FALSE(t->setPixels(std::vector<Color>(3)));
    EXPECT_TRUE(t->setPixels(std::vector<Color>(256, Color::black())));
    EXPECT_TRUE(near(t->getPixel(5, 1), Color::black()));
}

TEST(ProceduralTexture, PaintedOnFirstUseWithTheSpecItWasMadeFrom) {
    TexturePtr checker;
    {
        ProceduralTextureSpec spec;  // gone before the first read
        spec.pattern = "checker";
        spec.size = 4;
        spec.cells = 2;
        spec.colorA = {0, 0, 1};
        spec.colorB = {1, 0, 0};
        checker = makeProceduralTexture(spec);
    }
    const std::uint64_t published = checker->version();
    // A write before any read lands on the painted pattern, not under it.
    checker->setPixel(0, 0, Color{0, 1, 0});
    EXPECT_TRUE(near(checker->getPixel(0, 0), Color{0, 1, 0}));
    // Four pixels over two cells makes cells two wide, so (1, 1) is still in the first and (2, 0)
    // is in the second.
    EXPECT_TRUE(near(checker->getPixel(1, 1), Color{0, 0, 1}));
    EXPECT_TRUE(near(checker->getPixel(2, 0), Color{1, 0, 0}));
    // Neither the delayed painting nor a write without apply() may move the version.
    EXPECT_EQ(checker->version(), published);
}

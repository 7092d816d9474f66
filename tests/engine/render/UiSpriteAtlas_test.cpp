/*
 * Checks the pictures in the built-in sprite atlas, reading them by name and cell pixel or through
 * their texture coordinates. Every built-in sprite must cover enough of its cell and differ from
 * the others, the coin is sampled at chosen spots, and names without a picture must lead to white
 * texels.
 */
#include "engine/render/UiSpriteAtlas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/Sprites.h"

using eng::UiSpriteAtlas;

namespace {
// Share of the cell's pixels that are more than half opaque; each comparison adds 0 or 1.
float coverage(const UiSpriteAtlas& atlas, std::string_view sprite) {
    int covered = 0;
    for (int y = 0; y < UiSpriteAtlas::kCell; ++y)
        for (int x = 0; x < UiSpriteAtlas::kCell; ++x) covered += atlas.pixel(sprite, x, y).a > 0.5f;
    return static_cast<float>(covered) / (UiSpriteAtlas::kCell * UiSpriteAtlas::kCell);
}
}  // namespace

TEST(UiSpriteAtlas, EverySpriteIsARealPictureOfItsOwn) {
    const UiSpriteAtlas atlas;
    std::set<std::string> pictures;
    for (std::string_view name : eng::builtinSpriteNames()) {
        const float c = coverage(atlas, name);
        EXPECT_GT(c, 0.2f) << name;
        std::string bytes;
        for (int y = 0; y < UiSpriteAtlas::kCell; ++y)
            for (int x = 0; x < UiSpriteAtlas::kCell; ++x) {
                const eng::Color p = atlas.pixel(name, x, y);
                // Through unsigned char: 255 does not fit a signed char.
                bytes += static_cast<char>(static_cast<unsigned char>(p.r * 255));
                bytes += static_cast<char>(static_cast<unsigned char>(p.a * 255));
            }
        // insert reports false when the same bytes are already in the set. Only red and alpha are
        // collected, so two sprites that differ just in green or blue would count as equal.
        EXPECT_TRUE(pictures.insert(bytes).second) << name << " looks like another sprite";
        // Shapes keep clear of the cell edge, so filtering does not bleed between cells.
        if (name != "white" && name != "rounded") {
            EXPECT_EQ(atlas.pixel(name, 1, 1).a, 0) << name;
        }
    }
}

TEST(UiSpriteAtlas, TheCoinIsAGoldDiscWithADarkerRim) {
    const UiSpriteAtlas atlas;
    const int mid = UiSpriteAtlas::kCell / 2;
    const eng::Color face = atlas.pixel("coin", mid - 20, mid + 20);
    const eng::Color rim = atlas.pixel("coin", mid, UiSpriteAtlas::kMargin + 3);
    EXPECT_GT(face.r, 0.9f);
    EXPECT_GT(face.g, 0.6f);
    EXPECT_LT(face.b, 0.4f);
    EXPECT_LT(rim.g, face.g);
    // This is the corner of the square around the disc: a square coin would be opaque here.
    EXPECT_EQ(atlas.pixel("coin", UiSpriteAtlas::kMargin + 2, UiSpriteAtlas::kMargin + 2).a, 0);  // round
}

TEST(UiSpriteAtlas, UnknownAndEmptyNamesDrawAsFlatWhite) {
    const UiSpriteAtlas atlas;
    for (const char* name : {"", "no-such-sprite", "white"}) {
        const eng::UvRect uv = atlas.uv(name);
        // The middle of the UV rect, scaled to atlas pixels, stays away from the edges of the
        // area.
        const int x = static_cast<int>((uv.min.x + uv.max.x) * 0.5f * UiSpriteAtlas::kSize);
        const int y = static_cast<int>((uv.min.y + uv.max.y) * 0.5f * UiSpriteAtlas::kSize);
        const auto* px = &atlas.rgba()[(static_cast<std::size_t>(y) * UiSpriteAtlas::kSize + static_cast<std::size_t>(x)) * 4];
        // Each channel is at most 255, so the sum reaches 1020 only if all four are full: opaque
        // white.
        EXPECT_EQ(px[0] + px[1] + px[2] + px[3], 4 * 255) << name;
    }
}

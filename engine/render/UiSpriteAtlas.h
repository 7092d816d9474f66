#pragma once
// The UI's named sprites, painted from simple shapes into one RGBA atlas on
// the CPU: 128 x 128 cells, anti-aliased by 4 x 4 supersampling, each shape
// inside a transparent margin so mipmaps do not bleed between cells (the
// cells are painted on a few threads at once). Icons
// carry their own colours (an image's colour tints them); "white", "circle",
// "rounded" and "arrow" are light so a tint gives them any colour.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct UvRect {
    Vec2 min{0}, max{0};  // texture coordinates; row 0 of the pixels is v = 0
};

class UiSpriteAtlas {
public:
    static constexpr int kCell = 128;     // pixels
    static constexpr int kMargin = 4;     // transparent pixels around each shape
    static constexpr int kColumns = 4;
    static constexpr int kSize = kCell * kColumns;  // the atlas is square

    UiSpriteAtlas();  // paints every sprite

    int width() const { return kSize; }
    int height() const { return kSize; }
    const std::vector<std::uint8_t>& rgba() const { return pixels_; }  // row 0 first
    // Frees the pixels once they are on the GPU; the sprites' places stay.
    void releasePixels() { std::vector<std::uint8_t>().swap(pixels_); }

    // Where a sprite's picture lies; unknown names and the empty name get a
    // spot of plain white, so they draw as flat rectangles.
    UvRect uv(std::string_view sprite) const;
    // True for sprites that draw as a flat rectangle of plain white: "white",
    // the empty name and unknown names.
    bool isPlain(std::string_view sprite) const { return cellOf(sprite) < 0 || sprite == "white"; }
    // Fraction of a sliced sprite's side taken by each corner (0 when it does not slice).
    float sliceBorder(std::string_view sprite) const;

    // Straight-alpha RGBA of a sprite's pixel (x, y from the cell's top-left), for tests.
    Color pixel(std::string_view sprite, int x, int y) const;

private:
    int cellOf(std::string_view sprite) const;  // -1 when unknown
    void paintCell(int cell, std::string_view name);
    std::vector<std::uint8_t> pixels_;
};

}  // namespace eng

#pragma once
// Reading back what was drawn and saving it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // four bytes a pixel, rows from the bottom (as OpenGL reads them)

    // The pixel at (x, y) counted from the bottom-left; transparent black outside.
    std::uint32_t at(int x, int y) const;
    std::uint8_t channel(int x, int y, int c) const;  // c: 0 red, 1 green, 2 blue, 3 alpha
};

// The back buffer of the current context: call after drawing, before swapping.
PixelImage readBackBuffer(int width, int height);

// Writes the image top row first, as image files expect. False, with the reason in `error`, on failure.
bool writePng(const PixelImage& image, const std::string& path, std::string& error);

}  // namespace eng

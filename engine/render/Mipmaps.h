#pragma once
// Uploads an image with its whole mipmap chain made on the CPU: each level
// the 2x2 average of the one above (edge texels repeat on odd sizes). The
// driver's own glGenerateMipmap on a software rasteriser compiles shaders
// for it at start-up, which costs far more than these few box filters.
#include <cstdint>
#include <vector>

#include "engine/render/GlApi.h"

namespace eng {

// Into the bound GL_TEXTURE_2D; `channels` is 1 (GL_R8) or 4 (GL_RGBA8),
// rows tightly packed, row 0 first. Sets the unpack alignment to 1.
void uploadWithMipmaps(const std::uint8_t* pixels, int width, int height, int channels);

// The next level down: max(1, width / 2) x max(1, height / 2), each texel the
// rounded mean of its 2x2 block (the last row or column repeats on odd sizes).
std::vector<std::uint8_t> halveImage(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                                     int& halfWidth, int& halfHeight);

}  // namespace eng

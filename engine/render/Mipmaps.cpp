/*
 * Shrinks 8-bit images by box filtering and feeds the results to GL as successive texture levels.
 * Each level is computed from the previous one, not from the full image, so the work falls quickly
 * as the chain goes down.
 */
#include "engine/render/Mipmaps.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

namespace {

// The source must hold w * h * channels bytes, rows packed without padding. Channels are averaged
// independently.
std::vector<std::uint8_t> halve(const std::uint8_t* src, int w, int h, int channels, int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH) *
                                  static_cast<std::size_t>(channels));
    // Clamping matters once a side has reached 1: the block's second column or row would lie
    // outside the image, so the first is read twice.
    auto at = [&](int x, int y, int c) {
        x = std::min(x, w - 1);
        y = std::min(y, h - 1);
        return static_cast<unsigned>(src[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                          static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels) +
                                         static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x)
            for (int c = 0; c < channels; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42 and
                // give 11. Four values of 255 still give 255, so the narrowing cast loses nothing.
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                dst[(static_cast<std::size_t>(y) * static_cast<std::size_t>(outW) + static_cast<std::size_t>(x)) *
                        static_cast<std::size_t>(channels) +
                    static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return dst;
}

}  // namespace

std::vector<std::uint8_t> halveImage(const std::vector<std::uint8_t>& src, int w, int h, int channels, int& outW,
                                     int& outH) {
    return halve(src.data(), w, h, channels, outW, outH);
}

void uploadWithMipmaps(const std::uint8_t* pixels, int width, int height, int channels) {
    const GlApi& gl = glApi();
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    // GL's default alignment of 4 would expect padding after rows such as three one-byte texels.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Level 1 comes straight from the caller's pixels: no copy of the full image.
    std::vector<std::uint8_t> level;
    int w = width, h = height;
    // Runs until both sides are 1, as a complete chain requires: 8x2 is followed by 4x1, 2x1 and
    // 1x1.
    for (GLint n = 1; w > 1 || h > 1; ++n) {
        int nw = 0, nh = 0;
        // The new level is finished in its own vector before it replaces `level`, so the source
        // stays valid while it is read.
        level = halve(n == 1 ? pixels : level.data(), w, h, channels, nw, nh);
        w = nw;
        h = nh;
        gl.TexImage2D(GL_TEXTURE_2D, n, internal, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
    }
}

}  // namespace eng

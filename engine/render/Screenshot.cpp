/*
 * Copies the back buffer into a PixelImage and saves such an image as a PNG. Pixels keep OpenGL's
 * bottom-up row order in memory, and only the PNG writer turns the rows over. The bounds check
 * sits in channel, so at, which packs four channel results, needs none of its own.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/GlApi.h"

// The writer's functions stay private to this file, so another file may use stb too.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

std::uint8_t PixelImage::channel(int x, int y, int c) const {
    if (x < 0 || y < 0 || x >= width || y >= height || c < 0 || c > 3) return 0;
    // Widened before multiplying, so a large image cannot overflow int. At width 4, (x 1, y 2, c
    // 3) is byte (2 * 4 + 1) * 4 + 3 = 39.
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                static_cast<std::size_t>(c)];
}

// Packs red into the top byte: channels 0x11, 0x22, 0x33, 0x44 give 0x11223344.
std::uint32_t PixelImage::at(int x, int y) const {
    return static_cast<std::uint32_t>(channel(x, y, 0)) << 24 | static_cast<std::uint32_t>(channel(x, y, 1)) << 16 |
           static_cast<std::uint32_t>(channel(x, y, 2)) << 8 | channel(x, y, 3);
}

PixelImage readBackBuffer(int width, int height) {
    const GlApi& gl = glApi();
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must follow each other without padding: at an alignment of 8, rows of 3 pixels would
    // take 16 bytes instead of 12 and overrun the buffer.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadBuffer(GL_BACK);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

bool writePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    // OpenGL reads rows bottom-up; image files store the top row first.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    // The flip is a global setting of stb, so it is put back before the result is checked.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        error = "cannot write " + path + " (is the folder there and writable?)";
        return false;
    }
    return true;
}

}  // namespace eng

/*
 * Converts between float colours and a byte array with four bytes per pixel. The pixel accessors
 * first run a pending painter, so a later write lands on top of the painted pattern. Writing does
 * not move the version: the caller follows it with apply(), as solid() does.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Rounds to the nearest step, so 0.5 becomes 128, and values outside 0..1 are clamped.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
// Widened before multiplying, so the product is not limited to int. For x = 3, y = 2, width 8 the
// index is (16 + 3) * 4 = 76.
std::size_t byteIndex(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

std::shared_ptr<Texture> Texture::solid(const Color& c) {
    auto t = create(1, 1);
    t->setPixel(0, 0, c);
    t->apply();
    return t;
}

void Texture::paintNow() const {
    // Taken out first: the painter writes through setPixel, which must not paint again.
    const std::function<void(Texture&)> painter = std::move(painter_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    painter_ = nullptr;
    painter(const_cast<Texture&>(*this));
}

void Texture::setPixel(int x, int y, const Color& c) {
    paintIfDue();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = byteIndex(x, y, width_);
    rgba_[i] = toByte(c.r);
    rgba_[i + 1] = toByte(c.g);
    rgba_[i + 2] = toByte(c.b);
    rgba_[i + 3] = toByte(c.a);
}

Color Texture::getPixel(int x, int y) const {
    paintIfDue();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = byteIndex(x, y, width_);
    return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

bool Texture::setPixels(const std::vector<Color>& pixels) {
    paintIfDue();
    // Checked before the first write, so a refused list is never partly copied.
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) return false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, pixels[static_cast<std::size_t>(y * width_ + x)]);
    return true;
}

void Texture::fill(const Color& c) {
    paintIfDue();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, c);
}

}  // namespace eng

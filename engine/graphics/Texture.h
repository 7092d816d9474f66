#pragma once
// A texture built at run time: RGBA pixels kept on the CPU. Writes go to the
// pixel array; apply() publishes them, and the renderer uploads a texture
// again only when its version has moved on. Row 0 is the bottom row (v = 0).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

enum class TextureFilter { Bilinear, Point };
enum class TextureWrap { Repeat, Clamp };

class Texture : public Object {
public:
    // Sizes below 1 become 1. Starts opaque white.
    Texture(int width, int height);

    static std::shared_ptr<Texture> create(int width, int height) {
        return std::make_shared<Texture>(width, height);
    }
    // A 1x1 texture of one colour (the blank texture that shows a plain colour).
    static std::shared_ptr<Texture> solid(const Color& c);

    std::string name;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }

    // Writes outside the texture are ignored; reads outside are clamped to the edge.
    void setPixel(int x, int y, const Color& c);
    Color getPixel(int x, int y) const;
    // Row by row from the bottom left; a list of the wrong length is refused (false).
    bool setPixels(const std::vector<Color>& pixels);
    void fill(const Color& c);

    // Leaves the pixels to `painter`, run on the first read or write of them (a
    // renderer's upload): a pattern a headless run never draws costs nothing.
    // The size, name, filter, wrap and version stand as set meanwhile.
    void paintOnFirstUse(std::function<void(Texture&)> painter) { painter_ = std::move(painter); }

    // Publishes the pixels written since the last apply.
    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }

    // Four bytes (r, g, b, a) per pixel, row by row from the bottom.
    const std::vector<std::uint8_t>& rgba() const {
        paintIfDue();
        return rgba_;
    }

private:
    void paintIfDue() const {
        if (painter_) paintNow();
    }
    void paintNow() const;

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t version_ = 1;
    mutable std::function<void(Texture&)> painter_;  // pixels not painted yet: what paints them
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng

/*
 * Makes the built-in pattern textures from a size, a cell count and two colours.
 * makeProceduralTexture clamps the settings and, for all patterns but "white", picks a per-pixel
 * function that paint attaches to a texture to run later, on first use. These functions capture by
 * value, because the spec may be gone by then. The overload taking only a name fills in a default
 * spec and calls the main one.
 */
#include "engine/graphics/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

using Shader = std::function<Color(float u, float v, int x, int y)>;

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise that tiles over `period` lattice cells.
float tilingNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period);
    const float y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = smoothstep(0, 1, x - static_cast<float>(x0));
    const float fy = smoothstep(0, 1, y - static_cast<float>(y0));
    auto at = [&](int cx, int cy) {
        // Wraps a lattice index into 0..period - 1, negative ones too: with period 8, 8 becomes 0
        // and -1 becomes 7. The last cell thus blends into the first, which makes the noise tile.
        const auto wx = static_cast<std::uint32_t>(((cx % period) + period) % period);
        const auto wy = static_cast<std::uint32_t>(((cy % period) + period) % period);
        return hash01(wx, wy, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// The texture at its size, published, with its pixels painted by `shade` on
// first use (a renderer uploading it); the shader keeps copies of what it reads.
TexturePtr paint(int width, int height, Shader shade) {
    auto tex = Texture::create(width, height);
    tex->paintOnFirstUse([shade = std::move(shade)](Texture& t) {
        const int w = t.width(), h = t.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples at pixel centres: a width of 4 gives u = 0.125, 0.375, 0.625, 0.875. As
                // u stays below 1, a cell index int(u * n) stays below n.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
                t.setPixel(x, y, shade(u, v, x, y));
            }
    });
    tex->apply();
    return tex;
}

}  // namespace

// The error text for an unknown pattern lists these names; a new pattern needs an entry here as
// well as a branch in makeProceduralTexture.
const std::vector<std::string>& proceduralPatterns() {
    static const std::vector<std::string> names = {"white", "checker", "stripes", "bands", "ramp",
                                                   "dots",  "grid",    "noise",   "circle"};
    return names;
}

TexturePtr makeProceduralTexture(const ProceduralTextureSpec& spec, std::string* error) {
    const int size = std::clamp(spec.size, 1, 1024);
    const int cells = std::clamp(spec.cells, 1, size);
    const float n = static_cast<float>(cells);
    const Color a = spec.colorA;
    const Color b = spec.colorB;
    TexturePtr tex;

    if (spec.pattern == "white") {
        tex = Texture::solid(a);
    } else if (spec.pattern == "checker") {
        tex = paint(size, size, [=](float u, float v, int, int) {
            const int cx = static_cast<int>(u * n);
            const int cy = static_cast<int>(v * n);
            // Repeated tiles alternate across their border only for an even cell count: with 4
            // cells, index 3 (b) meets index 0 (a); with 3, index 2 and index 0 are both a.
            return ((cx + cy) % 2 == 0) ? a : b;
        });
    } else if (spec.pattern == "stripes") {
        tex = paint(size, size, [=](float u, float v, int, int) {
            const float s = std::fmod((u + v) * n, 2.0f);
            return s < 1.0f ? a : b;
        });
    } else if (spec.pattern == "bands") {
        tex = paint(size, size, [=](float, float v, int, int) { return std::fmod(v * n * 2, 2.0f) < 1.0f ? a : b; });
    } else if (spec.pattern == "ramp") {
        tex = paint(size, 2, [=](float, float, int x, int) {
            // Uses the pixel index rather than u so that the ends reach colorA and colorB; a
            // single pixel would divide by zero and takes colorA instead.
            const float t = size > 1 ? static_cast<float>(x) / static_cast<float>(size - 1) : 0.0f;
            return math::lerp(a, b, t);
        });
        tex->wrap = TextureWrap::Clamp;
    } else if (spec.pattern == "dots") {
        // A pixel is n / size cells wide: 4 cells at size 64 give 0.0625, and so an edge of about
        // 0.094.
        const float edge = 1.5f * n / static_cast<float>(size);  // about one pixel of soft edge
        tex = paint(size, size, [=](float u, float v, int, int) {
            const float du = std::fmod(u * n, 1.0f) - 0.5f;
            const float dv = std::fmod(v * n, 1.0f) - 0.5f;
            const float r = std::sqrt(du * du + dv * dv);
            return math::lerp(b, a, smoothstep(0.3f - edge, 0.3f + edge, r));
        });
    } else if (spec.pattern == "grid") {
        tex = paint(size, size, [=](float u, float v, int, int) {
            const float du = std::fmod(u * n, 1.0f);
            const float dv = std::fmod(v * n, 1.0f);
            const float line = 0.08f;
            return (du < line || dv < line) ? b : a;
        });
    } else if (spec.pattern == "noise") {
        const std::uint32_t seed = spec.seed;
        tex = paint(size, size, [=](float u, float v, int, int) {
            // The weights add up to 1, keeping t within 0..1. The second layer has cells half as
            // wide and its own seed; both layers tile, so their sum does.
            const float t = 0.65f * tilingNoise(u, v, cells, seed) +
                            0.35f * tilingNoise(u, v, cells * 2, seed + 1);
            return math::lerp(a, b, t);
        });
    } else if (spec.pattern == "circle") {
        tex = paint(size, size, [=](float u, float v, int, int) {
            const float du = u * 2 - 1;
            const float dv = v * 2 - 1;
            const float r = std::sqrt(du * du + dv * dv);
            Color c = a;
            // Full alpha up to r = 0.35 and none from r = 1, where the circle touches the borders;
            // the corners, at about 1.41, stay clear.
            c.a = a.a * (1.0f - smoothstep(0.35f, 1.0f, r));
            return c;
        });
        tex->wrap = TextureWrap::Clamp;
    } else {
        if (error) {
            std::string known;
            for (const auto& p : proceduralPatterns()) known += (known.empty() ? "" : ", ") + p;
            *error = "unknown texture pattern '" + spec.pattern + "' (known: " + known + ")";
        }
        return nullptr;
    }
    tex->name = spec.pattern;
    return tex;
}

TexturePtr makeProceduralTexture(const std::string& pattern, std::string* error) {
    ProceduralTextureSpec spec;
    spec.pattern = pattern;
    if (pattern == "ramp") spec.size = 128;
    return makeProceduralTexture(spec, error);
}

}  // namespace eng

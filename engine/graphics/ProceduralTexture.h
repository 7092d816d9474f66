#pragma once
// Textures drawn from a pattern name and a few parameters, for the bright,
// flat look of the track and props without image files:
//   white    1x1 of colorA
//   checker  cells x cells squares of colorA and colorB
//   stripes  diagonal candy stripes, cells pairs across the texture
//   bands    horizontal bands, cells pairs from bottom to top
//   ramp     `size` x 2 gradient from colorA (left) to colorB (right)
//   dots     a polka dot of colorB in each of cells x cells squares of colorA
//   grid     colorB lines on colorA, cells squares per side
//   noise    soft value noise between colorA and colorB, from `seed`
//   circle   a soft round spot of colorA fading to transparent (particles)
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"

namespace eng {

struct ProceduralTextureSpec {
    std::string pattern = "white";
    int size = 64;                       // pixels per side (ramp: width), 1..1024
    int cells = 8;                       // repeats per side, 1..size
    Color colorA = Color::white();
    Color colorB = {1.0f, 0.82f, 0.9f};  // pale pink
    std::uint32_t seed = 1;              // noise only
};

// Null, with the reason in `error`, for an unknown pattern.
TexturePtr makeProceduralTexture(const ProceduralTextureSpec& spec, std::string* error = nullptr);
// The pattern with its default parameters ("checker", "ramp"...).
TexturePtr makeProceduralTexture(const std::string& pattern, std::string* error = nullptr);

const std::vector<std::string>& proceduralPatterns();

}  // namespace eng

#pragma once
// Turns the UI's draw list into triangles: images as quads (filled ones cut
// horizontally, vertically or as a pie, sliced ones as nine patches), texts as
// glyph quads, each mapped through its element's screen corners so rotation,
// scale and a pressed button's shrink carry over. No GL here: tests read it.
#include <vector>

#include "engine/render/UiFont.h"
#include "engine/render/UiSpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

class Image;
class Text;

struct UiVertex {
    Vec2 position;  // screen pixels, bottom-left origin
    Vec2 uv;
    Color color;
    float source;   // a UiSource
    float rimEdge = 0;  // rims: the rim channel's threshold (UiFont::rimEdge)
};

// What a triangle samples: the sprite atlas, a font's atlas, or nothing (a
// plain sprite's flat colour, which spares the texture lookup per pixel), or a
// font's rim channel (the outline drawn under a text).
enum class UiSource { Sprites = 0, Font = 1, BoldFont = 2, Plain = 3, FontRim = 4, BoldFontRim = 5 };

class UiGeometry {
public:
    UiGeometry(const UiSpriteAtlas& atlas, const UiFont& regular, const UiFont& bold)
        : atlas_(atlas), regular_(regular), bold_(bold) {}

    // Appends the triangles of every element, in draw order.
    void build(const std::vector<UiSystem::Element>& elements, std::vector<UiVertex>& out) const;

    // Corners in the order of UiSystem::Element: bottom-left, top-left, top-right, bottom-right.
    void image(const Image& image, const UiRect& rect, const Vec2 corners[4], const Color& color,
               std::vector<UiVertex>& out) const;
    void text(const Text& text, const UiRect& rect, const Vec2 corners[4], const Color& color,
              std::vector<UiVertex>& out) const;

    // Area of a list of triangles, for tests: pixels squared.
    static float area(const std::vector<UiVertex>& triangles);

private:
    const UiSpriteAtlas& atlas_;
    const UiFont& regular_;
    const UiFont& bold_;
};

}  // namespace eng

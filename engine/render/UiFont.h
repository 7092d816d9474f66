#pragma once
// One face of the UI font baked with stb_truetype into an 8-bit coverage atlas
// (Latin-1: printable ASCII and the accented letters) with a second channel
// for text rims (closeness to the glyphs outside them), and the text layout
// the UI draws with: lines broken at '\n' and, when wrapping, at spaces to fit
// the rect's width (a word wider than the rect breaks between letters), each
// line aligned inside the rect.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

struct GlyphQuad {
    Vec2 min{0}, max{0};      // in the rect's local units (y up)
    Vec2 uvMin{0}, uvMax{0};  // uvMin is the glyph's top-left in the atlas
};

class UiFont {
public:
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 224;  // 32..255
    static constexpr float kBakedPixels = 56;
    // Text rims reach this far out of a glyph, in atlas texels (kBakedPixels to the font size).
    static constexpr float kRimReach = 6;
    static constexpr int kGlyphSpacing = 2 * static_cast<int>(kRimReach) + 2;  // texels between glyphs in the atlas

    // The atlas's height once packed: the smallest power of two, up to the
    // packed height, that holds every glyph row with a glyph spacing below it.
    static int croppedAtlasHeight(int lowestGlyphRow, int packedHeight);

    // False, with the reason, when the file cannot be read or is not a font.
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return loaded_; }

    int atlasWidth() const { return width_; }
    int atlasHeight() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // row 0 first
    // The rim channel: 255 on and inside the glyphs, falling to 0 at kRimReach
    // texels outside them; a rim of any width up to the reach is one threshold.
    const std::vector<std::uint8_t>& rimPixels() const { return rim_; }
    // Frees both channels once they are on the GPU; the layout keeps working.
    void releasePixels();
    // The rim channel's threshold for a rim `width` units wide on text of `fontSize`.
    float rimEdge(float width, float fontSize) const;
    // How far, in atlas texels, glyph quads must grow to hold that rim (at most kRimReach).
    float rimPad(float width, float fontSize) const;

    // Width of one line of text at a font size, in the same units.
    float lineWidth(std::string_view utf8, float fontSize) const;
    float lineHeight(float fontSize) const { return fontSize * lineGapFactor_; }
    // Glyph quads of a text laid out in `rect` (local units); `pad` grows each
    // quad by that many atlas texels all round (kRimReach for a rim).
    std::vector<GlyphQuad> layout(std::string_view utf8, float fontSize, const UiRect& rect, TextAnchor alignment,
                                  bool wrap, float lineSpacing = 1, float pad = 0) const;
    // The largest size up to `fontSize` at which every word fits the width
    // whole (none is broken between letters) and the lines fit the height:
    // what a text with bestFit is drawn at. Never below kSmallestFit.
    static constexpr float kSmallestFit = 8;
    float fittedSize(std::string_view utf8, float fontSize, Vec2 box, bool wrap, float lineSpacing = 1) const;
    // The lines the text breaks into, for tests and measuring.
    std::vector<std::string> lines(std::string_view utf8, float fontSize, float width, bool wrap) const;

private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, advance;
    };
    const Glyph& glyph(std::uint32_t codepoint) const;
    void makeRim();

    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> rim_;
    // Fitted sizes already worked out: the UI asks for the same ones every frame.
    mutable std::unordered_map<std::string, float> fitted_;
    int width_ = 0, height_ = 0;
    bool loaded_ = false;
    std::array<Glyph, kCharCount> glyphs_{};
    float ascent_ = 0.8f;        // of the font size
    float lineGapFactor_ = 1.2f;  // line height over the font size
};

// Decodes UTF-8; broken sequences read as '?'.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace eng

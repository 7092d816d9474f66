#pragma once
// One face of the UI font baked with stb_truetype into an 8-bit coverage atlas
// (Latin-1: printable ASCII and the accented letters), and the text layout
// the UI draws with: lines broken at '\n' and, when wrapping, at spaces to fit
// the rect's width (a word wider than the rect breaks between letters), each
// line aligned inside the rect.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

    // False, with the reason, when the file cannot be read or is not a font.
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return !pixels_.empty(); }

    int atlasWidth() const { return width_; }
    int atlasHeight() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // row 0 first

    // Width of one line of text at a font size, in the same units.
    float lineWidth(std::string_view utf8, float fontSize) const;
    float lineHeight(float fontSize) const { return fontSize * lineGapFactor_; }
    // Glyph quads of a text laid out in `rect` (local units).
    std::vector<GlyphQuad> layout(std::string_view utf8, float fontSize, const UiRect& rect, TextAnchor alignment,
                                  bool wrap, float lineSpacing = 1) const;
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

    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    std::array<Glyph, kCharCount> glyphs_{};
    float ascent_ = 0.8f;        // of the font size
    float lineGapFactor_ = 1.2f;  // line height over the font size
};

// Decodes UTF-8; broken sequences read as '?'.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace eng

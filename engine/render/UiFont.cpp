#include "engine/render/UiFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace eng {

std::vector<std::uint32_t> decodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back('?');
            ++i;
            continue;
        }
        std::uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : '?');
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

namespace {

// stb_truetype trusts its input; check the table directory first so a broken
// file is refused instead of read out of bounds.
bool looksLikeTrueType(const std::vector<unsigned char>& d) {
    auto u32 = [&](std::size_t at) {
        return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
    };
    if (d.size() < 12) return false;
    const std::uint32_t tag = u32(0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */) return false;
    const std::size_t tables = (std::size_t{d[4]} << 8) | d[5];
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + i * 16;
        const std::uint64_t offset = u32(entry + 8), length = u32(entry + 12);
        if (offset + length > d.size()) return false;
    }
    return true;
}

}  // namespace

int UiFont::croppedAtlasHeight(int lowestGlyphRow, int packedHeight) {
    int height = 1;
    while (height < lowestGlyphRow + kGlyphSpacing && height < packedHeight) height *= 2;
    return height;
}

bool UiFont::load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read font '" + path + "'";
        return false;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!looksLikeTrueType(data) || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "'" + path + "' is not a TrueType font";
        return false;
    }
    width_ = 1024;
    height_ = 1024;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    // Glyphs sit far enough apart that one's rim never reaches the next.
    std::vector<stbtt_packedchar> packed(kCharCount);
    stbtt_pack_context pack;
    bool fits = stbtt_PackBegin(&pack, pixels_.data(), width_, height_, 0, kGlyphSpacing, nullptr) != 0;
    if (fits) {
        fits = stbtt_PackFontRange(&pack, data.data(), 0, kBakedPixels, kFirstChar, kCharCount, packed.data()) != 0;
        stbtt_PackEnd(&pack);
    }
    if (!fits) {
        pixels_.clear();
        error = "the glyphs of '" + path + "' do not fit the font atlas";
        return false;
    }
    int lowest = 0;  // one past the lowest glyph row
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_packedchar& b = packed[static_cast<std::size_t>(i)];
        auto f = [](auto v) { return static_cast<float>(v); };
        glyphs_[static_cast<std::size_t>(i)] = {f(b.x0), f(b.y0), f(b.x1), f(b.y1), b.xoff, b.yoff, b.xadvance};
        lowest = std::max(lowest, static_cast<int>(b.y1));
    }
    // The glyphs fill about half the square: the empty rows below them (past
    // the rim and the padding of a quad) would only take memory on the GPU.
    // A power of two keeps every mip level's texels where they were.
    height_ = croppedAtlasHeight(lowest, height_);
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    pixels_.shrink_to_fit();
    makeRim();
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    ascent_ = static_cast<float>(ascent) * scale / kBakedPixels;
    lineGapFactor_ = static_cast<float>(ascent - descent + gap) * scale / kBakedPixels;
    loaded_ = true;
    return true;
}

void UiFont::releasePixels() {
    std::vector<std::uint8_t>().swap(pixels_);
    std::vector<std::uint8_t>().swap(rim_);
}

void UiFont::makeRim() {
    // Distance outside the glyphs by a two-pass chamfer (steps 3 straight, 4
    // diagonal, in thirds of a texel), from every texel at least half covered.
    const int w = width_, h = height_;
    // Two bytes a texel: every distance on the atlas (in thirds) stays far below kFar.
    constexpr int kFar = 0xFFF0;
    std::vector<std::uint16_t> d(static_cast<std::size_t>(w) * h);
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = pixels_[i] >= 128 ? 0 : kFar;
    auto relax = [&](int x, int y, int dx, int dy, int step) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
        d[at(x, y)] = static_cast<std::uint16_t>(std::min<int>(d[at(x, y)], d[at(nx, ny)] + step));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
        }
    rim_.assign(d.size(), 0);
    for (std::size_t i = 0; i < d.size(); ++i) {
        // Half-covered texels sit on the edge: the coverage moves the edge within the texel.
        const float outside = d[i] == 0 ? 0.5f - static_cast<float>(pixels_[i]) / 255.0f
                                         : static_cast<float>(d[i]) / 3.0f;
        const float closeness = std::clamp(1.0f - outside / kRimReach, 0.0f, 1.0f);
        rim_[i] = static_cast<std::uint8_t>(std::lround(closeness * 255.0f));
    }
}

namespace {
// A rim's width in atlas texels; one texel short of the reach leaves room for its soft edge.
float bakedRim(float width, float fontSize) {
    return std::clamp(width * UiFont::kBakedPixels / std::max(fontSize, 1.0f), 0.5f, UiFont::kRimReach - 1);
}
}  // namespace

float UiFont::rimEdge(float width, float fontSize) const { return 1.0f - bakedRim(width, fontSize) / kRimReach; }

float UiFont::rimPad(float width, float fontSize) const {
    // Past the rim and its soft edge the channel draws nothing: no need to cover it.
    return std::min(kRimReach, bakedRim(width, fontSize) + 1.5f);
}

const UiFont::Glyph& UiFont::glyph(std::uint32_t cp) const {
    if (cp < kFirstChar || cp >= kFirstChar + kCharCount || (cp >= 127 && cp < 160)) cp = '?';
    return glyphs_[cp - kFirstChar];
}

float UiFont::lineWidth(std::string_view utf8, float fontSize) const {
    const float scale = fontSize / kBakedPixels;
    float w = 0;
    for (std::uint32_t cp : decodeUtf8(utf8)) w += glyph(cp).advance * scale;
    return w;
}

std::vector<std::string> UiFont::lines(std::string_view text, float fontSize, float width, bool wrap) const {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!wrap || lineWidth(para, fontSize) <= width) {
            out.emplace_back(para);
        } else {
            // Greedy: as many words as fit; a word too wide alone breaks between letters.
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t end = para.find(' ', i);
                if (end == std::string_view::npos) end = para.size();
                const std::string word(para.substr(i, end - i));
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (lineWidth(candidate, fontSize) <= width) {
                    line = candidate;
                } else if (!line.empty() && lineWidth(word, fontSize) <= width) {
                    out.push_back(line);
                    line = word;
                } else {
                    if (!line.empty()) out.push_back(line);
                    line.clear();
                    for (std::size_t k = 0; k < word.size();) {
                        std::size_t len = 1;  // whole UTF-8 characters
                        while (k + len < word.size() && (static_cast<unsigned char>(word[k + len]) & 0xC0) == 0x80) ++len;
                        const std::string ch = word.substr(k, len);
                        if (!line.empty() && lineWidth(line + ch, fontSize) > width) {
                            out.push_back(line);
                            line.clear();
                        }
                        line += ch;
                        k += len;
                    }
                }
                i = end + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

float UiFont::fittedSize(std::string_view text, float fontSize, Vec2 box, bool wrap, float lineSpacing) const {
    if (!loaded()) return fontSize;
    char params[96];
    std::snprintf(params, sizeof params, "%g %g %g %d %g|", fontSize, box.x, box.y, wrap ? 1 : 0, lineSpacing);
    std::string key = params;
    key += text;
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    if (fitted_.size() > 1024) fitted_.clear();  // texts that change every frame (a countdown) must not pile up
    auto fits = [&](float size) {
        // Width grows linearly with the size, so each word's widest fit is one division.
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of(wrap ? " \n" : "\n", start);
            if (end == std::string_view::npos) end = text.size();
            if (lineWidth(text.substr(start, end - start), size) > box.x) return false;
            start = end + 1;
        }
        const auto broken = lines(text, size, box.x, wrap);
        const float height = lineHeight(size) * lineSpacing * static_cast<float>(broken.size() - 1) + size * lineGapFactor_;
        return height <= box.y;
    };
    float size = fontSize;
    while (size > kSmallestFit && !fits(size)) size = std::max(kSmallestFit, size * 0.94f);
    fitted_.emplace(std::move(key), size);
    return size;
}

std::vector<GlyphQuad> UiFont::layout(std::string_view text, float fontSize, const UiRect& rect, TextAnchor alignment,
                                      bool wrap, float lineSpacing, float pad) const {
    std::vector<GlyphQuad> quads;
    if (!loaded() || fontSize <= 0) return quads;
    const float scale = fontSize / kBakedPixels;
    const auto broken = lines(text, fontSize, rect.size.x, wrap);
    const float step = lineHeight(fontSize) * lineSpacing;
    const float blockHeight = step * static_cast<float>(broken.size() - 1) + fontSize * lineGapFactor_;
    const Vec2 align = Text::alignmentFraction(alignment);
    // Top of the block: flush with the rect's top, centred, or flush with its bottom.
    const float top = rect.max().y - (rect.size.y - blockHeight) * (1 - align.y);
    float baseline = top - ascent_ * fontSize;
    const float invW = 1.0f / static_cast<float>(width_), invH = 1.0f / static_cast<float>(height_);
    for (const std::string& line : broken) {
        float x = rect.min.x + (rect.size.x - lineWidth(line, fontSize)) * align.x;
        for (std::uint32_t cp : decodeUtf8(line)) {
            const Glyph& g = glyph(cp);
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                GlyphQuad q;
                q.min = {x + (g.xoff - pad) * scale, baseline - (g.yoff + (g.y1 - g.y0) + pad) * scale};
                q.max = {x + (g.xoff + (g.x1 - g.x0) + pad) * scale, baseline - (g.yoff - pad) * scale};
                q.uvMin = {(g.x0 - pad) * invW, (g.y0 - pad) * invH};
                q.uvMax = {(g.x1 + pad) * invW, (g.y1 + pad) * invH};
                quads.push_back(q);
            }
            x += g.advance * scale;
        }
        baseline -= step;
    }
    return quads;
}

}  // namespace eng

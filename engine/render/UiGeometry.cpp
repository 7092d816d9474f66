#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Maps fractions across (u) and up (v) an element to the screen.
struct Frame {
    Vec2 origin, across, up;
    Frame(const Vec2 c[4]) : origin(c[0]), across(c[3] - c[0]), up(c[1] - c[0]) {}
    Vec2 at(Vec2 unit) const { return origin + across * unit.x + up * unit.y; }
};

// Texture coordinates for fractions of a sprite's picture (v up, rows down).
Vec2 uvAt(const UvRect& r, Vec2 unit) { return {glm::mix(r.min.x, r.max.x, unit.x), glm::mix(r.max.y, r.min.y, unit.y)}; }

void triangle(std::vector<UiVertex>& out, const Frame& f, const UvRect& uv, const Color& c, float src, Vec2 a, Vec2 b,
              Vec2 d) {
    for (Vec2 p : {a, b, d}) out.push_back({f.at(p), uvAt(uv, p), c, src});
}

// A sub-rectangle of the element (unit lo..hi) showing the same part of the picture.
void quad(std::vector<UiVertex>& out, const Frame& f, const UvRect& uv, const Color& c, float src, Vec2 lo, Vec2 hi) {
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    triangle(out, f, uv, c, src, lo, {lo.x, hi.y}, hi);
    triangle(out, f, uv, c, src, lo, hi, {hi.x, lo.y});
}

// A sub-rectangle showing a given picture part (picture fractions plo..phi).
void patch(std::vector<UiVertex>& out, const Frame& f, const UvRect& uv, const Color& c, float src, Vec2 lo, Vec2 hi,
           Vec2 plo, Vec2 phi) {
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    auto vert = [&](Vec2 u, Vec2 p) { out.push_back({f.at(u), uvAt(uv, p), c, src}); };
    const Vec2 ul{lo.x, hi.y}, ur{hi.x, lo.y};
    const Vec2 pl{plo.x, phi.y}, pr{phi.x, plo.y};
    vert(lo, plo), vert(ul, pl), vert(hi, phi);
    vert(lo, plo), vert(hi, phi), vert(ur, pr);
}

// Where the ray from the centre at `degrees` leaves the unit square.
Vec2 edgePoint(float degrees) {
    const Vec2 d(std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad));
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * t;
}

void radial(std::vector<UiVertex>& out, const Frame& f, const UvRect& uv, const Color& c, float src, float fill,
            int origin, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = fill * 360;
    std::vector<Vec2> rim{edgePoint(start)};
    // Corners sit at 45 + 90k degrees; take those inside the sweep, in order.
    const float firstCorner = clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
    for (int k = 0; k < 5; ++k) {
        float corner = firstCorner + dir * 90.0f * static_cast<float>(k);
        if (std::abs(corner - start) < 1e-4f) continue;
        if (std::abs(corner - start) >= sweep) break;
        rim.push_back(edgePoint(corner));
    }
    rim.push_back(edgePoint(start + dir * sweep));
    const Vec2 centre(0.5f);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) triangle(out, f, uv, c, src, centre, rim[i], rim[i + 1]);
}

}  // namespace

void UiGeometry::image(const Image& img, const UiRect& rect, const Vec2 corners[4], const Color& color,
                       std::vector<UiVertex>& out) const {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const UvRect uv = atlas_.uv(img.sprite);
    // A plain sprite is a flat colour: drawn without a texture lookup.
    const float src = static_cast<float>(atlas_.isPlain(img.sprite) ? UiSource::Plain : UiSource::Sprites);
    // Preserve aspect: work inside the part of the rect the picture covers.
    const UiRect pic = img.pictureRect(rect);
    const Vec2 lo = (pic.min - rect.min) / rect.size, hi = (pic.max() - rect.min) / rect.size;
    const Frame whole(corners);
    Vec2 sub[4] = {whole.at(lo), whole.at({lo.x, hi.y}), whole.at(hi), whole.at({hi.x, lo.y})};
    const Frame f(sub);

    if (img.type == ImageType::Filled) {
        const float fill = img.fillAmount();
        if (fill <= 0) return;
        switch (img.fillMethod) {
            case FillMethod::Horizontal:
                if (img.fillOrigin == FillRight) quad(out, f, uv, color, src, {1 - fill, 0}, {1, 1});
                else quad(out, f, uv, color, src, {0, 0}, {fill, 1});
                return;
            case FillMethod::Vertical:
                if (img.fillOrigin == FillTop) quad(out, f, uv, color, src, {0, 1 - fill}, {1, 1});
                else quad(out, f, uv, color, src, {0, 0}, {1, fill});
                return;
            case FillMethod::Radial360:
                if (fill >= 1) quad(out, f, uv, color, src, {0, 0}, {1, 1});
                else radial(out, f, uv, color, src, fill, img.fillOrigin, img.fillClockwise);
                return;
        }
    }
    const float border = atlas_.sliceBorder(img.sprite);
    if (img.type == ImageType::Sliced && border > 0) {
        // Corners keep the picture's shape: 32 canvas units, or half the side when smaller.
        const float local = std::min({32.0f, pic.size.x * 0.5f, pic.size.y * 0.5f});
        const Vec2 b(local / pic.size.x, local / pic.size.y);
        const float us[4] = {0, b.x, 1 - b.x, 1}, vs[4] = {0, b.y, 1 - b.y, 1};
        const float ps[4] = {0, border, 1 - border, 1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                patch(out, f, uv, color, src, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, {ps[x], ps[y]}, {ps[x + 1], ps[y + 1]});
        return;
    }
    quad(out, f, uv, color, src, {0, 0}, {1, 1});
}

void UiGeometry::text(const Text& t, const UiRect& rect, const Vec2 corners[4], const Color& color,
                      std::vector<UiVertex>& out) const {
    const UiFont& font = t.bold && bold_.loaded() ? bold_ : regular_;
    if (!font.loaded() || t.text.empty() || rect.size.x <= 0 || rect.size.y <= 0) return;
    const bool bold = &font == &bold_;
    const Frame f(corners);
    float size = static_cast<float>(t.fontSize);
    if (t.bestFit) size = font.fittedSize(t.text, size, rect.size, t.wrap, t.lineSpacing);
    auto emit = [&](const std::vector<GlyphQuad>& glyphs, const Color& c, UiSource source, float edge) {
        const float src = static_cast<float>(source);
        for (const GlyphQuad& q : glyphs) {
            const Vec2 lo = (q.min - rect.min) / rect.size, hi = (q.max - rect.min) / rect.size;
            auto vert = [&](Vec2 u, Vec2 uv) { out.push_back({f.at(u), uv, c, src, edge}); };
            // uvMin is the glyph's top-left.
            const Vec2 tl{q.uvMin.x, q.uvMin.y}, tr{q.uvMax.x, q.uvMin.y}, bl{q.uvMin.x, q.uvMax.y},
                br{q.uvMax.x, q.uvMax.y};
            vert(lo, bl), vert({lo.x, hi.y}, tl), vert(hi, tr);
            vert(lo, bl), vert(hi, tr), vert({hi.x, lo.y}, br);
        }
    };
    if (t.outlineWidth > 0 && t.outlineColor.a > 0) {
        // The rim: every glyph's quad grown by the rim's reach, drawn from the
        // rim channel under the whole text (so no letter's rim covers its
        // neighbour). It fades with the text (a group's alpha).
        Color rim = t.outlineColor;
        rim.a *= t.color.a > 0 ? std::min(1.0f, color.a / t.color.a) : 0.0f;
        emit(font.layout(t.text, size, rect, t.alignment, t.wrap, t.lineSpacing, font.rimPad(t.outlineWidth, size)), rim,
             bold ? UiSource::BoldFontRim : UiSource::FontRim, font.rimEdge(t.outlineWidth, size));
    }
    emit(font.layout(t.text, size, rect, t.alignment, t.wrap, t.lineSpacing), color,
         bold ? UiSource::BoldFont : UiSource::Font, 0);
}

void UiGeometry::build(const std::vector<UiSystem::Element>& elements, std::vector<UiVertex>& out) const {
    for (const UiSystem::Element& e : elements) {
        const Graphic* g = e.graphic.get();
        if (!g || e.color.a <= 0) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const UiRect rect = rt->rect();
        if (auto* img = dynamic_cast<const Image*>(g)) image(*img, rect, e.corners, e.color, out);
        else if (auto* txt = dynamic_cast<const Text*>(g)) text(*txt, rect, e.corners, e.color, out);
    }
}

float UiGeometry::area(const std::vector<UiVertex>& tris) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

}  // namespace eng

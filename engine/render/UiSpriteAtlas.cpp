/*
 * Paints the built-in sprites on the CPU into one square RGBA image and tells callers where each
 * lies in it. The constructor shares the cells among a few threads; paintCell looks up a painter
 * by name and averages its colour over sub-pixel samples. Painters are functions from a point to a
 * colour, built from shape tests stacked back to front, and they run concurrently, so they must
 * not change shared state. A sprite's index in builtinSpriteNames() is its cell number, which ties
 * the painting to the later lookups in uv() and pixel().
 */
#include "engine/render/UiSpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/ui/Sprites.h"

namespace eng {

namespace {

// --- Shapes: signed distances in unit cell space (x right, y up, 0..1); negative inside ---

float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// `half` includes the rounding: the box is shrunk by `round` and the distance then reduced by it.
// With half 0.5 and round 0.22, the middle of the right edge gives 0.22 - 0.22 = 0, on the
// outline, while the corner (1, 1) gives 0.31 - 0.22 = 0.09, outside.
float box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    const Vec2 q = glm::abs(p - c) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// Finds the nearest point on the segment a-b; clamping h to 0..1 gives the round ends. a and b
// must differ, or the division is by zero.
float capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = math::clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}

float ellipse(Vec2 p, Vec2 c, Vec2 radii) {
    // Not a true distance, but its sign is right, which is all coverage needs.
    const Vec2 q = (p - c) / radii;
    // Scaling by the smaller radius makes a small positive threshold act as a border that is
    // widest along the longer axis.
    return (glm::length(q) - 1) * std::min(radii.x, radii.y);
}

// Even-odd test: a ray to the right of p flips the result at each edge it crosses, so concave
// outlines such as the star work. j starts at the last point, which closes the polygon.
bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The first comparison skips horizontal edges, so the division never sees a zero height,
        // and a corner exactly level with p is not counted twice where the outline passes through
        // it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Ten points 36 degrees apart, outer and inner radius in turn, starting straight up: an outer
// radius of 0.5 puts the tip at (0.5, 0.98).
std::vector<Vec2> starPoints(float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(Vec2(0.5f, 0.48f) + r * Vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}

// Turns the point counter-clockwise about the cell's centre. A shape tested with the turned point
// therefore appears turned clockwise.
Vec2 rotate(Vec2 p, float degrees) {
    const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const Vec2 d = p - Vec2(0.5f);
    return Vec2(0.5f) + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

// A painter returns the colour at p, painting layers back to front.
struct Paint {
    Color out = Color::clear();
    // Overwrites and does not blend, so the last layer containing p wins. Soft edges come from the
    // sampling in paintCell.
    void layer(bool inside, Color c) {
        if (inside) out = c;
    }
};

using Painter = std::function<Color(Vec2)>;

constexpr Color kGold{1.0f, 0.80f, 0.20f}, kGoldDark{0.78f, 0.52f, 0.08f}, kGoldMid{0.88f, 0.64f, 0.12f};

Color paintWhite(Vec2) { return Color::white(); }
Color paintCircle(Vec2 p) { return circle(p, Vec2(0.5f), 0.5f) < 0 ? Color::white() : Color::clear(); }
Color paintRounded(Vec2 p) { return box(p, Vec2(0.5f), Vec2(0.5f), 0.22f) < 0 ? Color::white() : Color::clear(); }

Color paintCoin(Vec2 p) {
    Paint c;
    c.layer(circle(p, Vec2(0.5f), 0.49f) < 0, kGoldDark);  // rim
    c.layer(circle(p, Vec2(0.5f), 0.41f) < 0, kGold);      // face
    const float ring = circle(p, Vec2(0.5f), 0.31f);
    // A band between radii 0.275 and 0.31: inside the circle, but by less than 0.035.
    c.layer(ring < 0 && ring > -0.035f, kGoldMid);         // stamped ring
    c.layer(ellipse(p, {0.36f, 0.66f}, {0.10f, 0.06f}) < 0, {1.0f, 0.95f, 0.65f});  // shine
    // A raised bar in the middle, like a stamped value.
    c.layer(box(p, Vec2(0.5f), {0.05f, 0.16f}, 0.03f) < 0, kGoldMid);
    return c.out;
}

// Combines distances: min joins two shapes, max with a negated distance cuts one out. The key is
// laid out flat with its ring on the left; the rotation shows it with the ring at the upper left.
float keyShape(Vec2 p) {
    p = rotate(p, 45);
    float d = circle(p, {0.28f, 0.5f}, 0.2f);
    d = std::max(d, -circle(p, {0.28f, 0.5f}, 0.085f));  // the ring's hole
    d = std::min(d, box(p, {0.66f, 0.5f}, {0.24f, 0.055f}));
    d = std::min(d, box(p, {0.78f, 0.41f}, {0.035f, 0.07f}));
    d = std::min(d, box(p, {0.88f, 0.43f}, {0.03f, 0.05f}));
    return d;
}

Color paintKey(Vec2 p) {
    Paint c;
    const float d = keyShape(p);
    // The same shape grown by 0.03 goes under the fill and shows as a dark outline. The lock and
    // the hand use this method too.
    c.layer(d < 0.03f, kGoldDark);
    c.layer(d < 0, kGold);
    return c.out;
}

Color paintStar(Vec2 p) {
    // Static, so the points are computed once and not per sample. C++ guarantees that this
    // initialisation is done by one thread while others wait, which matters as several threads
    // paint.
    static const std::vector<Vec2> outline = starPoints(0.5f, 0.22f);
    static const std::vector<Vec2> fill = starPoints(0.43f, 0.185f);
    Paint c;
    c.layer(insidePolygon(p, outline), {0.92f, 0.55f, 0.05f});
    c.layer(insidePolygon(p, fill), {1.0f, 0.86f, 0.15f});
    c.layer(ellipse(p, {0.44f, 0.6f}, {0.05f, 0.035f}) < 0, {1, 0.97f, 0.7f});
    return c.out;
}

Color paintLock(Vec2 p) {
    Paint c;
    const float arc = std::max(circle(p, {0.5f, 0.6f}, 0.25f), -circle(p, {0.5f, 0.6f}, 0.16f));
    // Above y 0.6 the shackle is the ring between radii 0.16 and 0.25; below it the ring is
    // replaced by 1, far outside. The legs span x 0.25 to 0.34 and 0.66 to 0.75, so they meet the
    // ring's ends, and the body painted later hides their feet.
    const float shackle =
        std::min(p.y > 0.6f ? arc : 1.0f, std::min(box(p, {0.295f, 0.52f}, {0.045f, 0.09f}), box(p, {0.705f, 0.52f}, {0.045f, 0.09f})));
    c.layer(shackle < 0.02f, {0.35f, 0.37f, 0.42f});
    c.layer(shackle < 0, {0.72f, 0.75f, 0.8f});
    const float body = box(p, {0.5f, 0.3f}, {0.34f, 0.25f}, 0.06f);
    c.layer(body < 0.025f, kGoldDark);
    c.layer(body < 0, kGold);
    c.layer(std::min(circle(p, {0.5f, 0.34f}, 0.065f), box(p, {0.5f, 0.24f}, {0.025f, 0.08f})) < 0, {0.35f, 0.2f, 0.08f});
    return c.out;
}

Color paintCake(Vec2 p) {
    Paint c;
    // The paper cup: a trapezoid with stripes.
    const float t = math::clamp01((p.y - 0.06f) / 0.38f);
    // The half width grows from 0.26 at the cup's foot to 0.36 at its top.
    const float halfWidth = 0.26f + 0.1f * t;
    const bool cup = p.y >= 0.06f && p.y <= 0.44f && std::abs(p.x - 0.5f) <= halfWidth;
    // The offset across the cup runs from -1 to 1, giving four stripe periods of 0.5, the first
    // 0.12 of each dark. Adding 4 keeps the value positive, since fmod keeps the sign of its
    // input. Dividing by the half width makes the stripes narrow with the cup.
    const bool stripe = std::fmod((p.x - 0.5f) / std::max(halfWidth, 0.01f) + 4.0f, 0.5f) < 0.12f;
    c.layer(cup, stripe ? Color{0.72f, 0.3f, 0.3f} : Color{0.9f, 0.45f, 0.42f});
    // Cream swirls, biggest at the bottom.
    const Color cream{1.0f, 0.78f, 0.88f}, creamShade{0.93f, 0.6f, 0.75f};
    // Threshold 0.015 with radii 0.4 and 0.12 accepts 1.125 times the radii: a shade 0.05 wide at
    // the sides but 0.015 above and below.
    c.layer(ellipse(p, {0.5f, 0.5f}, {0.4f, 0.12f}) < 0.015f, creamShade);
    c.layer(ellipse(p, {0.5f, 0.5f}, {0.4f, 0.12f}) < 0, cream);
    c.layer(ellipse(p, {0.5f, 0.63f}, {0.3f, 0.11f}) < 0.015f, creamShade);
    c.layer(ellipse(p, {0.5f, 0.63f}, {0.3f, 0.11f}) < 0, cream);
    c.layer(ellipse(p, {0.5f, 0.75f}, {0.18f, 0.09f}) < 0.015f, creamShade);
    c.layer(ellipse(p, {0.5f, 0.75f}, {0.18f, 0.09f}) < 0, cream);
    // A cherry with its stem.
    c.layer(capsule(p, {0.52f, 0.88f}, {0.6f, 0.98f}, 0.012f) < 0, {0.3f, 0.5f, 0.15f});
    c.layer(circle(p, {0.5f, 0.86f}, 0.075f) < 0, {0.85f, 0.08f, 0.15f});
    c.layer(circle(p, {0.475f, 0.885f}, 0.02f) < 0, {1, 0.7f, 0.7f});
    return c.out;
}

// Sign of the curve (x² + y² - 1)³ - x²y³, negative inside: the centre (0.5, 0.43) gives -1. The
// value is not a distance, so the smaller inner heart comes from `grow` and not from a threshold.
float heartValue(Vec2 p, float grow) {
    const float x = (p.x - 0.5f) * 2.35f / grow, y = (p.y - 0.43f) * 2.35f / grow;
    const float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y;
}

Color paintHeart(Vec2 p) {
    Paint c;
    c.layer(heartValue(p, 1.0f) < 0, {0.62f, 0.05f, 0.12f});
    c.layer(heartValue(p, 0.9f) < 0, {0.92f, 0.16f, 0.26f});
    c.layer(ellipse(p, {0.33f, 0.64f}, {0.07f, 0.045f}) < 0, {1, 0.72f, 0.76f});
    return c.out;
}

Color paintGift(Vec2 p) {
    Paint c;
    const Color red{0.86f, 0.14f, 0.2f}, redLight{0.95f, 0.3f, 0.33f}, ribbon{1.0f, 0.85f, 0.2f};
    c.layer(box(p, {0.5f, 0.3f}, {0.37f, 0.27f}, 0.03f) < 0, red);
    c.layer(box(p, {0.5f, 0.63f}, {0.43f, 0.08f}, 0.03f) < 0, redLight);
    c.layer(box(p, {0.5f, 0.36f}, {0.06f, 0.35f}) < 0, ribbon);
    // Two ellipses joined make the loops; the smaller, darker pair goes on top as their insides,
    // and the knot last, over where they meet.
    const float bow = std::min(ellipse(p, {0.37f, 0.8f}, {0.13f, 0.08f}), ellipse(p, {0.63f, 0.8f}, {0.13f, 0.08f}));
    c.layer(bow < 0, ribbon);
    c.layer(std::min(ellipse(p, {0.37f, 0.8f}, {0.06f, 0.03f}), ellipse(p, {0.63f, 0.8f}, {0.06f, 0.03f})) < 0,
            {0.88f, 0.62f, 0.1f});
    c.layer(circle(p, {0.5f, 0.76f}, 0.055f) < 0, {0.95f, 0.72f, 0.12f});
    return c.out;
}

Color paintArrow(Vec2 p) {
    // Points up; the light fill takes the image's colour, the grey edge keeps it readable.
    static const std::vector<Vec2> head = {{0.5f, 0.98f}, {0.06f, 0.52f}, {0.94f, 0.52f}};
    // insidePolygon answers yes or no, without a distance to offset, so the lighter inside needs
    // its own smaller triangle and shaft.
    static const std::vector<Vec2> headIn = {{0.5f, 0.9f}, {0.16f, 0.56f}, {0.84f, 0.56f}};
    Paint c;
    c.layer(insidePolygon(p, head) || box(p, {0.5f, 0.29f}, {0.17f, 0.26f}) < 0, {0.55f, 0.55f, 0.6f});
    c.layer(insidePolygon(p, headIn) || box(p, {0.5f, 0.3f}, {0.12f, 0.23f}) < 0, Color::white());
    return c.out;
}

float handShape(Vec2 p) {
    float d = box(p, {0.52f, 0.27f}, {0.22f, 0.21f}, 0.09f);             // palm
    d = std::min(d, capsule(p, {0.42f, 0.42f}, {0.42f, 0.9f}, 0.075f));  // pointing finger
    d = std::min(d, capsule(p, {0.56f, 0.44f}, {0.58f, 0.53f}, 0.07f));  // folded fingers
    d = std::min(d, capsule(p, {0.7f, 0.4f}, {0.72f, 0.48f}, 0.065f));
    d = std::min(d, capsule(p, {0.32f, 0.25f}, {0.18f, 0.42f}, 0.07f));  // thumb
    d = std::min(d, box(p, {0.54f, 0.04f}, {0.2f, 0.05f}));              // cuff
    return d;
}

Color paintHand(Vec2 p) {
    Paint c;
    const float d = handShape(p);
    c.layer(d < 0.03f, {0.5f, 0.3f, 0.2f});
    c.layer(d < 0, {1.0f, 0.84f, 0.7f});
    // The same box as the cuff in handShape, recoloured over the skin; change the two together.
    c.layer(box(p, {0.54f, 0.04f}, {0.2f, 0.05f}) < 0, {0.3f, 0.55f, 0.95f});  // a blue sleeve cuff
    c.layer(capsule(p, {0.42f, 0.83f}, {0.42f, 0.86f}, 0.04f) < 0, {1, 0.92f, 0.86f});  // nail
    return c.out;
}

// Unknown names get the first entry, so "white" must stay first, and a sprite added to
// builtinSpriteNames() without an entry here is painted as a white square. The table is static, so
// the returned reference stays valid.
const Painter& painterFor(std::string_view name) {
    static const std::pair<std::string_view, Painter> table[] = {
        {"white", paintWhite}, {"circle", paintCircle}, {"rounded", paintRounded}, {"coin", paintCoin},
        {"key", paintKey},     {"star", paintStar},     {"lock", paintLock},       {"cake", paintCake},
        {"heart", paintHeart}, {"gift", paintGift},     {"arrow", paintArrow},     {"hand", paintHand},
    };
    for (auto& [n, fn] : table)
        if (n == name) return fn;
    return table[0].second;
}

}  // namespace

// Returns -1 for an unknown name; uv() and pixel() turn that into cell 0.
int UiSpriteAtlas::cellOf(std::string_view sprite) const {
    const auto names = builtinSpriteNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == sprite) return static_cast<int>(i);
    return -1;
}

// Starts fully transparent, so cells without a sprite stay clear. The names must fit in the grid,
// as paintCell does not check its cell against the image size.
UiSpriteAtlas::UiSpriteAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    const auto names = builtinSpriteNames();
    // Each cell is painted on its own, so a few threads share the cells (the
    // painting is a good part of the window's start-up).
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, and cells do not overlap, so the
        // pixel writes need no lock.
        for (std::size_t cell = next++; cell < names.size(); cell = next++) paintCell(static_cast<int>(cell), names[cell]);
    };
    // hardware_concurrency() may return 0 when unknown; the clamp makes that 1. The constructing
    // thread works as well, so there is one helper fewer than `threads`.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    // The helpers use `next` and `names` by reference, so they must end before this scope does;
    // joining also means the image is complete when the constructor returns.
    for (std::thread& t : helpers) t.join();
}

void UiSpriteAtlas::paintCell(int cell, std::string_view name) {
    constexpr int kSamples = 4;
    const float inner = static_cast<float>(kCell - 2 * kMargin);
    const Painter& paint = painterFor(name);
    const int cx = cell % kColumns * kCell, cy = cell / kColumns * kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Average premultiplied colour over the samples, then un-premultiply.
            Vec4 sum(0);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of a pixel. Positions are
                    // relative to the area inside the margin, so margin pixels fall outside 0..1,
                    // are skipped and end up clear.
                    const float ux = (static_cast<float>(x - kMargin) + (static_cast<float>(sx) + 0.5f) / kSamples) / inner;
                    const float uy = (static_cast<float>(y - kMargin) + (static_cast<float>(sy) + 0.5f) / kSamples) / inner;
                    if (ux < 0 || ux > 1 || uy < 0 || uy > 1) continue;
                    const Color c = paint(Vec2(ux, 1 - uy));  // rows run down, shapes are drawn y up
                    sum += Vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            // Divides by all 16 samples, skipped ones included, so that alpha is the covered
            // share. Eight opaque red samples and eight clear ones give (0.5, 0, 0, 0.5), and
            // dividing by alpha restores full red at alpha 0.5.
            sum /= static_cast<float>(kSamples * kSamples);
            const Vec3 rgb = sum.w > 0 ? Vec3(sum) / sum.w : Vec3(1);  // white under clear edges: no dark fringes
            std::uint8_t* px = &pixels_[(static_cast<std::size_t>(cy + y) * kSize + static_cast<std::size_t>(cx + x)) * 4];
            px[0] = static_cast<std::uint8_t>(std::lround(math::clamp01(rgb.r) * 255));
            px[1] = static_cast<std::uint8_t>(std::lround(math::clamp01(rgb.g) * 255));
            px[2] = static_cast<std::uint8_t>(std::lround(math::clamp01(rgb.b) * 255));
            px[3] = static_cast<std::uint8_t>(std::lround(math::clamp01(sum.w) * 255));
        }
}

// The rectangle leaves out the cell's margin, so filtering at the picture's edge meets this cell's
// own clear border before a neighbour's picture.
UvRect UiSpriteAtlas::uv(std::string_view sprite) const {
    const bool plain = isPlain(sprite);
    const int cell = std::max(0, cellOf(sprite));  // unknown: "white"
    const float s = static_cast<float>(kSize);
    const Vec2 origin(static_cast<float>(cell % kColumns * kCell), static_cast<float>(cell / kColumns * kCell));
    if (plain) {
        // The middle of the white cell: flat colour, no edge filtering.
        const Vec2 c = origin + Vec2(kCell * 0.5f);
        // A 16 by 16 texel window around the centre.
        return {(c - Vec2(8)) / s, (c + Vec2(8)) / s};
    }
    // Rows run down the texture, so the picture's top is its smallest v.
    return {(origin + Vec2(kMargin)) / s, (origin + Vec2(kCell - kMargin)) / s};
}

// The border of 0.25 is wider than the 0.22 corner radius in paintRounded, so the curves lie
// wholly in the corner patches and do not stretch. With 0, UiGeometry::image draws an ordinary
// quad.
float UiSpriteAtlas::sliceBorder(std::string_view sprite) const { return sprite == "rounded" ? 0.25f : 0; }

// x and y count from the cell's top-left corner, margin included, with y running down; both must
// be within 0..kCell - 1. It reads the CPU copy, which UiRenderer::init releases after uploading.
Color UiSpriteAtlas::pixel(std::string_view sprite, int x, int y) const {
    const int cell = std::max(0, cellOf(sprite));
    const int cx = cell % kColumns * kCell + x, cy = cell / kColumns * kCell + y;
    const std::uint8_t* px = &pixels_[(static_cast<std::size_t>(cy) * kSize + static_cast<std::size_t>(cx)) * 4];
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

}  // namespace eng

/*
 * Checks the triangles built for UI images and texts without drawing them. Each case passes a
 * local rect and its four screen corners to UiGeometry, which appends vertices to a list; the
 * tests then examine total area, covered points, vertex counts, colours and the source tag that
 * says where a vertex takes its picture from. Image cases share a fixture with an unloaded font,
 * whereas the outline case loads a real one because it needs glyphs.
 */
#include "engine/render/UiGeometry.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using eng::FillMethod;
using eng::Image;
using eng::ImageType;
using eng::UiGeometry;
using eng::Vec2;

namespace {

// Members are initialised in order of declaration, so atlas and font have to stay above the
// geometry that is constructed from them.
struct UiGeometryTest : ::testing::Test {
    eng::UiSpriteAtlas atlas;
    eng::UiFont font;  // not loaded: texts draw nothing
    UiGeometry geometry{atlas, font, font};
    const eng::UiRect rect{{-50, -50}, {100, 100}};
    // The order is bottom-left, top-left, top-right, bottom-right with y upwards. Local -50..50
    // maps to 100..300, so one local unit is two pixels.
    const Vec2 corners[4] = {{100, 100}, {100, 300}, {300, 300}, {300, 100}};  // 200 x 200 on screen

    std::vector<eng::UiVertex> draw(const Image& img) {
        std::vector<eng::UiVertex> out;
        geometry.image(img, rect, corners, eng::Color::white(), out);
        return out;
    }
};

}  // namespace

TEST_F(UiGeometryTest, FilledImagesCoverTheirFillOfTheRect) {
    struct Row {
        FillMethod method;
        int origin;
        float fill;
        Vec2 inside, outside;  // screen points that must and must not be covered
    };
    // A quarter fill from the left covers x from 100 to 150, so 110 is inside and 200 is not.
    // Radial fills sweep around the centre (200, 200): 0.125 from the bottom is the triangle
    // between the centre, (200, 100) and (100, 100), which holds (160, 110) but not its mirror
    // point (240, 110).
    const Row rows[] = {
        {FillMethod::Horizontal, eng::FillLeft, 0.25f, {110, 200}, {200, 200}},
        {FillMethod::Horizontal, eng::FillRight, 0.25f, {290, 200}, {200, 200}},
        {FillMethod::Vertical, eng::FillBottom, 0.5f, {200, 140}, {200, 260}},
        {FillMethod::Vertical, eng::FillTop, 0.5f, {200, 260}, {200, 140}},
        // Clockwise from the bottom: first the bottom-left, then up the left side.
        {FillMethod::Radial360, 0, 0.125f, {160, 110}, {240, 110}},
        {FillMethod::Radial360, 0, 0.5f, {120, 250}, {280, 200}},
        {FillMethod::Radial360, 2, 0.25f, {280, 250}, {120, 250}},  // from the top, towards the right
        {FillMethod::Radial360, 0, 0.875f, {290, 200}, {240, 110}},
    };
    for (const Row& r : rows) {
        Image img;
        img.type = ImageType::Filled;
        img.fillMethod = r.method;
        img.fillOrigin = r.origin;
        img.setFillAmount(r.fill);
        const auto tris = draw(img);
        // Radial fill is measured by angle, and angle matches area in a square only at multiples
        // of an eighth, which is why the rows use those: 0.125 gives 100 * 100 / 2 = 5000 of 40000
        // pixels. A fill of 0.1 would cover about 3633, not 4000.
        EXPECT_NEAR(UiGeometry::area(tris), r.fill * 200 * 200, 1) << static_cast<int>(r.method) << " " << r.fill;
        auto covers = [&](Vec2 p) {
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                const Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
                // Twice the signed area of the triangle o, u, v; the sign tells on which side of
                // the line from o to u the point v lies.
                auto side = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
                const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
                // Three equal signs mean the point is inside. Both signs are accepted so the
                // winding does not matter, and zero counts, so points on an edge are covered.
                if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
            }
            return false;
        };
        EXPECT_TRUE(covers(r.inside)) << static_cast<int>(r.method) << " " << r.fill;
        EXPECT_FALSE(covers(r.outside)) << static_cast<int>(r.method) << " " << r.fill;
    }
    Image empty;
    empty.type = ImageType::Filled;
    empty.setFillAmount(0);
    // An empty fill must add no vertices at all, not triangles of zero area.
    EXPECT_TRUE(draw(empty).empty());
}

TEST_F(UiGeometryTest, SlicedAndAspectKeepingImages) {
    Image sliced;
    sliced.sprite = "rounded";
    sliced.type = ImageType::Sliced;
    const auto nine = draw(sliced);
    // Nine patches of two triangles with three vertices each, 54 in all.
    EXPECT_EQ(nine.size(), 9u * 6);
    EXPECT_NEAR(UiGeometry::area(nine), 200 * 200, 1);

    Image icon;
    icon.sprite = "coin";
    icon.preserveAspect = true;
    // This rect is stretched over the same square corners, so one local unit is 1 pixel across but
    // 4 up. The coin keeps its shape in local units, 50 x 50, and lands as 50 x 200 pixels.
    const eng::UiRect wide{{-100, -25}, {200, 50}};
    std::vector<eng::UiVertex> out;
    geometry.image(icon, wide, corners, eng::Color::white(), out);
    EXPECT_NEAR(UiGeometry::area(out), 50.0f * 200, 1);  // a 1:1 coin in a 4:1 rect takes a quarter
}

TEST_F(UiGeometryTest, PlainSpritesDrawWithoutTheAtlas) {
    const std::pair<const char*, eng::UiSource> cases[] = {
        {"", eng::UiSource::Plain}, {"white", eng::UiSource::Plain}, {"no such sprite", eng::UiSource::Plain},
        {"coin", eng::UiSource::Sprites}, {"rounded", eng::UiSource::Sprites}};
    for (auto [sprite, want] : cases) {
        Image img;
        img.sprite = sprite;
        // The string_view makes this compare characters; == on the two char pointers would compare
        // addresses.
        img.type = std::string_view(sprite) == "rounded" ? ImageType::Sliced : ImageType::Simple;
        const auto triangles = draw(img);
        // An empty list would let the loop below pass without checking a vertex.
        ASSERT_FALSE(triangles.empty()) << sprite;
        for (const auto& v : triangles) EXPECT_EQ(v.source, static_cast<float>(want)) << sprite;
    }
}

TEST(UiGeometryText, AnOutlineDrawsARimUnderTheTextThatFadesWithIt) {
    eng::UiSpriteAtlas atlas;
    eng::UiFont font;
    std::string error;
    ASSERT_TRUE(font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
    // Left unloaded, which does no harm because the text below is drawn with the regular font.
    const eng::UiFont noBold;
    UiGeometry geometry{atlas, font, noBold};
    const eng::UiRect rect{{-200, -50}, {400, 100}};
    const Vec2 corners[4] = {{0, 0}, {0, 100}, {400, 100}, {400, 0}};
    eng::Text text;
    text.text = "LEVEL 01";
    text.fontSize = 60;
    text.color = eng::Color::white();
    std::vector<eng::UiVertex> plain, rimmed;
    geometry.text(text, rect, corners, text.color, plain);
    ASSERT_FALSE(plain.empty());

    text.outlineWidth = 4;
    text.outlineColor = {0.2f, 0.1f, 0.1f, 0.8f};
    const eng::Color halfFaded{1, 1, 1, 0.5f};  // the text under a group at half alpha
    // The colour passed in carries the group's fade, while text.color stays opaque. The rim takes
    // only the alpha from it: 0.8 * 0.5 = 0.4, with its own red, green and blue unchanged.
    geometry.text(text, rect, corners, halfFaded, rimmed);
    // One grown quad per glyph from the rim channel, all under the text.
    ASSERT_EQ(rimmed.size(), plain.size() * 2);
    // The first half of the list is rim and the second half text; later triangles are drawn over
    // earlier ones, so this order keeps the rim underneath.
    const std::size_t rim = plain.size();
    for (std::size_t i = 0; i < rim; ++i) {
        ASSERT_EQ(rimmed[i].color, (eng::Color{0.2f, 0.1f, 0.1f, 0.4f})) << "vertex " << i;
        ASSERT_EQ(rimmed[i].source, static_cast<float>(eng::UiSource::FontRim));
        EXPECT_GT(rimmed[i].rimEdge, 0.0f);
        EXPECT_LT(rimmed[i].rimEdge, 1.0f);
    }
    // Each glyph's rim quad holds its glyph, and the text lands where it did without the rim.
    for (std::size_t g = 0; g < rim; g += 6) {
        EXPECT_LT(rimmed[g].position.x, plain[g].position.x);   // bottom-left further out
        EXPECT_LT(rimmed[g].position.y, plain[g].position.y);
        EXPECT_GT(rimmed[g + 2].position.x, plain[g + 2].position.x);  // top-right further out
        EXPECT_GT(rimmed[g + 2].position.y, plain[g + 2].position.y);
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(rimmed[rim + i].position, plain[i].position);
        EXPECT_EQ(rimmed[rim + i].color, halfFaded);
    }
    // A wider rim is a lower threshold on the same channel.
    EXPECT_LT(font.rimEdge(6, 60), font.rimEdge(3, 60));
}

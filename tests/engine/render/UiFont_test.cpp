/*
 * Checks font loading, UTF-8 decoding, line breaking, glyph placement and size fitting against the
 * installed DejaVu Sans. Text is measured with lineWidth, and those widths become the rects that
 * lines, layout and fittedSize must respect, so the expectations do not depend on fixed pixel
 * widths. Most cases share one lazily loaded font; the refusal case uses an instance of its own
 * because it needs one that has loaded nothing.
 */
#include "engine/render/UiFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

using eng::TextAnchor;
using eng::UiFont;
using eng::UiRect;

namespace {
// The static is built on the first call and reused afterwards, so the file is read once per
// process. A failed load is reported in whichever test calls this first.
const UiFont& dejaVu() {
    static UiFont font = [] {
        UiFont f;
        std::string error;
        EXPECT_TRUE(f.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
        return f;
    }();
    return font;
}
}  // namespace

TEST(UiFont, LinesBreakAtNewlinesAndWrapAtSpaces) {
    const UiFont& font = dejaVu();
    // At this width \"Claim now\" has to wrap, while \"ClaimClaim\" has no space to wrap at and is
    // cut after its fifth letter.
    const float w = font.lineWidth("Claim", 40) + 1;  // room for one word
    struct Row {
        const char* text;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"Claim", true, {"Claim"}},
        {"Claim now", true, {"Claim", "now"}},
        {"Claim now", false, {"Claim now"}},
        {"one\ntwo", false, {"one", "two"}},
        {"ClaimClaim", true, {"Claim", "Claim"}},  // a word too wide breaks between letters
        {"", true, {""}},
    };
    for (const Row& r : rows) EXPECT_EQ(font.lines(r.text, 40, w, r.wrap), r.lines) << r.text;
}

TEST(UiFont, AlignmentPlacesTheTextInsideTheRect) {
    const UiFont& font = dejaVu();
    const UiRect rect{{-200, -50}, {400, 100}};
    auto bounds = [&](TextAnchor a) {
        // The box starts inside out, with a huge min and a hugely negative hi, so the first quad
        // replaces both. The size is only known once all quads are merged.
        UiRect b{{1e9f, 1e9f}, {0, 0}};
        eng::Vec2 hi(-1e9f);
        for (auto& q : font.layout("Level 03", 40, rect, a, true)) {
            b.min = glm::min(b.min, q.min);
            hi = glm::max(hi, q.max);
        }
        b.size = hi - b.min;
        return b;
    };
    const UiRect left = bounds(TextAnchor::UpperLeft), centre = bounds(TextAnchor::MiddleCenter),
                 right = bounds(TextAnchor::LowerRight);
    EXPECT_NEAR(left.min.x, rect.min.x, 6);
    EXPECT_NEAR(right.max().x, rect.max().x, 6);
    EXPECT_NEAR(centre.center().x, 0, 6);
    // y grows upwards here, so upper text has the larger min.y and lower text the smaller.
    EXPECT_GT(left.min.y, centre.min.y);
    EXPECT_GT(centre.min.y, right.min.y);
    EXPECT_LE(left.max().y, rect.max().y + 1);
    EXPECT_GE(right.min.y, rect.min.y - 12);  // descenders may dip a little
    EXPECT_EQ(font.layout("a b", 40, rect, TextAnchor::MiddleCenter, true).size(), 2u);  // spaces draw nothing
}

TEST(UiFont, TheAtlasIsCutBelowTheGlyphsAndStillHoldsEveryRimmedQuad) {
    struct Row {
        int lowestRow, packed, height;
    };
    // Heights are powers of two with spare rows below the last used one: row 498 leaves 13 free in
    // 512 and is accepted, row 499 would leave 12 and moves up to 1024. Row 1020 leaves only 3,
    // but the result stops at the packed height.
    const Row rows[] = {{0, 1024, 16}, {497, 1024, 512}, {498, 1024, 512}, {499, 1024, 1024}, {1020, 1024, 1024}};
    for (const Row& r : rows)
        EXPECT_EQ(UiFont::croppedAtlasHeight(r.lowestRow, r.packed), r.height) << r.lowestRow;

    const UiFont& font = dejaVu();
    EXPECT_LT(font.atlasHeight(), font.atlasWidth());
    std::string every;
    for (int c = UiFont::kFirstChar; c < 127; ++c) every += static_cast<char>(c);
    // Code points 160 to 255 take two bytes in UTF-8: 233 (0xE9) gives 0xC0 | 3 = 0xC3 and 0x80 |
    // 0x29 = 0xA9. The gap from 127 to 159 holds control characters.
    for (int c = 160; c < 256; ++c) every += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    const auto quads = font.layout(every, 56, {{0, 0}, {1e6f, 100}}, TextAnchor::UpperLeft, false, 1, UiFont::kRimReach);
    // Without this count the loop below would pass on an empty layout.
    ASSERT_GT(quads.size(), 180u);
    for (const auto& q : quads) {
        EXPECT_GE(q.uvMin.y, 0);
        // Scaling by the cropped height turns the coordinate back into atlas rows; even a quad
        // grown by the rim must end a full row above the edge.
        EXPECT_LE(q.uvMax.y * static_cast<float>(font.atlasHeight()), static_cast<float>(font.atlasHeight() - 1));
    }
}

TEST(UiFont, AMissingOrBrokenFontIsRefusedByName) {
    UiFont font;
    std::string error;
    EXPECT_FALSE(font.load("/nonexistent/font.ttf", error));
    EXPECT_EQ(error, "cannot read font '/nonexistent/font.ttf'");
    // The stream in the braces below is a temporary, so the file is flushed and closed before load
    // opens it.
    const std::string junk = std::string(SUGARLINE_TEST_BIN_DIR) + "/not_a_font.ttf";
    { std::ofstream(junk) << "hello"; }
    EXPECT_FALSE(font.load(junk, error));
    EXPECT_EQ(error, "'" + junk + "' is not a TrueType font");
    std::remove(junk.c_str());
    // After two failed loads the font still accepts layout calls and gives no quads.
    EXPECT_TRUE(font.layout("x", 40, {{0, 0}, {100, 100}}, TextAnchor::MiddleCenter, true).empty());
}

TEST(UiFont, BrokenUtf8ReadsAsQuestionMarks) {
    // 0xC3 0xA9 decodes to (3 << 6) | 0x29 = 0xE9, while 0xFF can never start a sequence. The
    // cut-off three-byte sequence on the next line gives one question mark per byte.
    EXPECT_EQ(eng::decodeUtf8("a\xC3\xA9\xFF"), (std::vector<std::uint32_t>{'a', 0xE9, '?'}));
    EXPECT_EQ(eng::decodeUtf8("\xE2\x82"), (std::vector<std::uint32_t>{'?', '?'}));
}

TEST(UiFont, AnUnwrappedTextKeepsToOneLineAtAnyWidthAndAWordThatFitsIsNeverSplit) {
    const UiFont& font = dejaVu();
    const float amount = font.lineWidth("-$120", 54);
    // Cash labels: one line of glyphs left to right, whatever the rect's width.
    for (float width : {400.0f, amount, amount * 0.5f, 1.0f, 0.0f}) {
        EXPECT_EQ(font.lines("-$120", 54, width, false), std::vector<std::string>{"-$120"}) << width;
        const auto quads = font.layout("-$120", 54, {{-width / 2, -40}, {width, 80}}, TextAnchor::MiddleCenter, false);
        // One quad for each of the five characters, none of which is a space. It must be an
        // ASSERT, since quads[0] is read below.
        ASSERT_EQ(quads.size(), 5u) << width;
        for (std::size_t i = 1; i < quads.size(); ++i) {
            EXPECT_GT(quads[i].min.x, quads[i - 1].min.x) << width;
            EXPECT_LT(std::abs(quads[i].max.y - quads[0].max.y), 54 * 0.5f) << width;  // the same baseline band
        }
    }
    struct Row {
        const char* text;
        const char* fitting;  // the rect is just as wide as this
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"-$120", "-$120", {"-$120"}},
        {"+$25 bonus", "bonus", {"+$25", "bonus"}},
        {"Level complete", "complete", {"Level", "complete"}},
    };
    // No slack is added to the width here, so a word exactly as wide as the rect must count as
    // fitting.
    for (const Row& r : rows) EXPECT_EQ(font.lines(r.text, 54, font.lineWidth(r.fitting, 54), true), r.lines) << r.text;
}

TEST(UiFont, BestFitShrinksUntilEveryWordFitsWholeAndTheLinesFitTheHeight) {
    const UiFont& font = dejaVu();
    const float word = font.lineWidth("CONTINUE", 50);
    struct Row {
        const char* text;
        eng::Vec2 box;
        bool shrinks;
    };
    const Row rows[] = {
        {"CONTINUE", {word + 2, 80}, false},            // fits as it is
        {"CONTINUE", {word * 0.7f, 80}, true},          // one word too wide: smaller, not broken
        {"JUST CLAIM", {word * 0.8f, 60}, true},        // two lines would not fit the height
        {"WATCH TO UNLOCK", {word * 1.1f, 200}, false},  // wraps between words at full size
    };
    for (const Row& row : rows) {
        const float size = font.fittedSize(row.text, 50, row.box, true);
        EXPECT_EQ(size < 50, row.shrinks) << row.text;
        const auto lines = font.lines(row.text, size, row.box.x, true);
        EXPECT_LE(font.lineHeight(size) * static_cast<float>(lines.size()), row.box.y) << row.text;
        std::string joined;
        for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
        // Joining with spaces restores the text only if every break fell on a space; a split word
        // would come back as something like \"CONTI NUE\".
        EXPECT_EQ(joined, row.text) << "a word broke in " << row.text;
    }
    EXPECT_EQ(font.fittedSize("CONTINUE", 50, {1, 1}, true), UiFont::kSmallestFit);  // never vanishes
}

/*
 * JSON text is loaded into a MaterialLibrary, and the tests check both the materials and textures
 * it then hands out by name and the list of problems the load returns. A bad entry costs only
 * itself or its bad value, whereas text that doesn't parse gives a single problem for the whole
 * file. Tests that expect problems silence the log for their scope with QuietLog.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/graphics/MaterialLibrary.h"

using namespace eng;

namespace {

// Keeps the expected error lines out of the test output.
struct QuietLog {
    // setSink returns the sink it replaces, and the destructor restores it, so logging is silent
    // only while this object lives.
    log::Sink previous = log::setSink([](log::Level, std::string_view) {});
    ~QuietLog() { log::setSink(previous); }
};

// Both fragments must occur in the same problem, so a place reported in one message and a cause in
// another don't count as a match.
bool mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
    for (const auto& p : problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(MaterialLibrary, LoadsTexturesAndMaterialsThatNameThem) {
    MaterialLibrary lib;
    const auto problems = lib.loadText(R"({
        "Textures": { "RoadTiles": { "Pattern": "checker", "Cells": 4, "ColorA": "#FFFFFF", "ColorB": "#FFD6E8" } },
        "Materials": {
            "Road": { "Color": [1, 1, 1], "MainTex": "RoadTiles", "Tiling": [1, 30] },
            "Glass": { "Color": "#BFE8FF80", "Blend": "Transparent" },
            "Sky": { "Shading": "Unlit", "Textures": { "_RampTex": "ramp" }, "Floats": { "_Glow": 0.5 } }
        }
    })",
                                       "materials.json");
    // front() is evaluated only when the check fails, which means the list has an entry; on an
    // empty list the message is never built.
    EXPECT_TRUE(problems.empty()) << problems.front();

    MaterialPtr road = lib.material("Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->mainTexture(), lib.texture("RoadTiles"));
    // The JSON gives no size, so 64 is the width the checker pattern is generated with.
    EXPECT_EQ(road->mainTexture()->width(), 64);
    EXPECT_EQ(road->mainTextureScale, Vec2(1, 30));

    MaterialPtr glass = lib.material("Glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->blend, BlendMode::Transparent);
    // The last two digits of the colour are alpha: hex 80 is 128, or about 0.502.
    EXPECT_NEAR(glass->color().a, 128 / 255.0f, 1e-6f);

    MaterialPtr sky = lib.material("Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shading, Shading::Unlit);
    // "ramp" isn't declared in the Textures section, so this name has to resolve to a built-in
    // pattern.
    ASSERT_NE(sky->getTexture(kRampTexProperty), nullptr);
    EXPECT_EQ(sky->getTexture(kRampTexProperty)->width(), 128);
    EXPECT_FLOAT_EQ(sky->getFloat("_Glow"), 0.5f);
}

TEST(MaterialLibrary, BadEntriesAreReportedWithTheirPlaceAndTheRestStillLoads) {
    QuietLog quiet;
    MaterialLibrary lib;
    const auto problems = lib.loadText(R"({
        "Materials": {
            "Good": { "Color": [0, 1, 0] },
            "BadColour": { "Color": "pink", "MainTex": "checker" },
            "Typo": { "Colour": [1, 0, 0] },
            "MissingTexture": { "MainTex": "NoSuchTexture" },
            "NotAnObject": 3
        },
        "Textures": { "Odd": { "Pattern": "zigzag" } },
        "Extra": {}
    })",
                                       "levels/materials.json");
    // A problem starts with the file name as passed in, followed by the path of keys down to the
    // bad value.
    EXPECT_TRUE(mentions(problems, "levels/materials.json: /Materials/BadColour/Color", "\"pink\""));
    EXPECT_TRUE(mentions(problems, "/Materials/Typo/Colour", "unknown material setting"));
    EXPECT_TRUE(mentions(problems, "/Materials/MissingTexture/MainTex", "'NoSuchTexture'"));
    EXPECT_TRUE(mentions(problems, "/Materials/NotAnObject", "expected a material description"));
    EXPECT_TRUE(mentions(problems, "/Textures/Odd/Pattern", "'zigzag'"));
    EXPECT_TRUE(mentions(problems, "/Extra", "unknown section"));

    ASSERT_NE(lib.material("Good"), nullptr);
    // Good loads although the entries around it are faulty.
    EXPECT_EQ(lib.material("Good")->color(), Color(0, 1, 0));
    // A material with one broken value keeps its valid ones.
    ASSERT_NE(lib.material("BadColour"), nullptr);
    // Only the colour "pink" is dropped; the checker texture named beside it is still set.
    EXPECT_NE(lib.material("BadColour")->mainTexture(), nullptr);
    EXPECT_EQ(lib.material("NotAnObject"), nullptr);
}

TEST(MaterialLibrary, BrokenFilesSayWhatAndWhere) {
    QuietLog quiet;
    MaterialLibrary lib;
    auto problems = lib.loadText("{ \"Materials\": { ", "broken.json");
    // The text ends inside an open object, so parsing stops there and no separate entries are
    // reported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("broken.json: not valid JSON"), std::string::npos);

    // A number beyond a double is a problem to report, not a crash.
    problems = lib.loadText(R"({"Materials": {"Big": {"Color": [1e309, 0, 0, 1]}}})", "big.json");
    // The largest double is about 1.8e308, so 1e309 already fails in the parser and is reported as
    // invalid JSON, not as a bad colour.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("big.json: not valid JSON"), std::string::npos) << problems[0];

    // Material files take no comments.
    problems = lib.loadText("{\"Materials\": {\"Red\": {\"Color\": [1, 0, 0, 1]}}} // red", "noted.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("noted.json: not valid JSON"), std::string::npos) << problems[0];
    // The object before the comment is complete, yet nothing from a rejected text may reach the
    // library.
    EXPECT_FALSE(lib.material("Red"));

    // A file that can't be opened is reported in the returned list like any other problem, with
    // its path.
    problems = lib.loadFile("/nonexistent/materials.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/nonexistent/materials.json"), std::string::npos);
}

TEST(MaterialLibrary, TextureNamesFallBackToSharedPatterns) {
    MaterialLibrary lib;
    TexturePtr a = lib.texture("stripes");
    ASSERT_NE(a, nullptr);
    // Asking again returns the same texture object, so materials that name one pattern share it.
    EXPECT_EQ(lib.texture("stripes"), a);
    EXPECT_EQ(lib.texture("nothing by this name"), nullptr);
}

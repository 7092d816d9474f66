/*
 * Holds parseJsonQuickly against the nlohmann parser. Text it accepts must give the same values
 * with the same number kinds, and text it is unsure of must make it return false, leaving the
 * decision to the library. Handwritten cases cover both sides, and the last test runs over the
 * shipped content files.
 */
#include "engine/content/QuickJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace eng;
using nlohmann::json;

namespace {

// The document with each value's kind spelt out, so an unsigned 3 and a signed 3 differ.
std::string withKinds(const json& j) {
    // The library's own == treats a signed and an unsigned 3 as equal, so the kind goes in front:
    // [1, -1] becomes 2:[6:1][5:-1].
    std::string out = std::to_string(static_cast<int>(j.type())) + ":";
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) out += "{" + key + "=" + withKinds(value) + "}";
    } else if (j.is_array()) {
        for (const json& e : j) out += "[" + withKinds(e) + "]";
    } else {
        out += j.dump();
    }
    return out;
}

// The last two arguments make it throw on bad input and skip comments.
json libraryParse(const std::string& text) { return json::parse(text, nullptr, true, true); }

}  // namespace

TEST(QuickJson, ReadsWhatTheLibraryReadsValueForValue) {
    // The long integers sit at the edges of 64 bits: 18446744073709551615 still fits unsigned,
    // while one more becomes a floating-point number, and likewise below -9223372036854775808.
    const char* const cases[] = {
        R"({"a": 1, "b": -1, "c": 1.5, "d": -0, "e": -0.0, "f": 1e3, "g": 2E-2, "h": 0})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"({"s": "tab\t quote\" slash\/ back\\ \b\f\n\r", "u": "\u00e9\u20ac\ud83d\ude00", "raw": "é€😀"})",
        R"({"k": 1, "k": [true, false, null], "a": {}, "z": []})",  // the later "k" wins
        "// a file comment\n{ /* inline */ \"a\" : [1 , 2] // trailing\n}\r\n",
        "  \"just a string\"  ",
        "[[[[[]]]]]",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        json quick;
        ASSERT_TRUE(parseJsonQuickly(text, quick));
        EXPECT_EQ(withKinds(quick), withKinds(libraryParse(text)));
    }
}

TEST(QuickJson, DeclinesWhatItIsNotSureOfSoTheLibraryReportsIt) {
    // False means unsure, not invalid: the library accepts some of these, such as text that opens
    // with a byte order mark.
    const char* const cases[] = {
        "",          "   ",        "{\"a\": 1,}",    "[1 2]",           "{\"a\" 1}",    "{\"a\": 01}",
        "[1.]",      "[.5]",       "[1e]",           "[-]",             "[1e309]",      "[1e-400]",
        "tru",       "nul",        "{\"a\": 1} x",   "\"open",          "\"\t\"",       "\"\\x\"",
        "\"\\ud800\"", "\"\\udc00\"", "\"\\u12g4\"", "\"\xC3\"",        "\"\xED\xA0\x80\"", "\"\xF5\x80\x80\x80\"",
        "/* never closed", "/ {}", "\xEF\xBB\xBF{}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        json quick;
        EXPECT_FALSE(parseJsonQuickly(text, quick));
    }
    for (const char* text : {"// note\n{}", "{} /* note */", "[1, /**/ 2]"}) {
        SCOPED_TRACE(text);
        json quick;
        EXPECT_TRUE(parseJsonQuickly(text, quick));
        EXPECT_FALSE(parseJsonQuickly(text, quick, false));  // the library refuses them too when told to
    }
    std::string deep(600, '[');
    deep += std::string(600, ']');
    json quick;
    EXPECT_FALSE(parseJsonQuickly(deep, quick));  // the library, which does not recurse, takes it
}

TEST(QuickJson, ReadsEveryShippedFileAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SUGARLINE_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode hands the parsers the file's bytes as they are, line endings included.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        json quick;
        // Declining is a failure here, so shipped files must stay within what the quick reader
        // handles.
        ASSERT_TRUE(parseJsonQuickly(text.str(), quick));
        EXPECT_EQ(withKinds(quick), withKinds(libraryParse(text.str())));
        ++files;
    }
    // Without this a wrong or empty folder would pass, as the loop would have nothing to compare.
    EXPECT_GT(files, 100);
}

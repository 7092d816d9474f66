/*
 * Checks the store of parsed JSON files that is shared between worlds. The first tests call
 * ParsedFiles::parse directly and compare the handles it returns, which shows when a parse is
 * reused and when it is made anew. The last goes through the Resources of several worlds, where
 * the parse is shared but the objects built from it are not.
 */
#include "engine/content/ParsedFiles.h"

#include <gtest/gtest.h>

#include "ContentDir.h"
#include "TestComponents.h"
#include "engine/content/Resources.h"

using namespace eng;

namespace {

const std::string kGate = R"({"name": "Gate", "components": [{"type": "Box", "size": [2, 1, 1]}]})";

}  // namespace

TEST(ParsedFiles, TheSameBytesAreParsedOnceAndEditedBytesAgain) {
    const auto first = ParsedFiles::parse("/content/gate.json", kGate);
    // Equal handles mean the very same parse, not merely equal documents.
    EXPECT_EQ(ParsedFiles::parse("/content/gate.json", kGate), first);
    EXPECT_NE(ParsedFiles::parse("/other/gate.json", kGate), first);  // by file: each its own

    const std::string edited = R"({"name": "Door"})";
    const auto again = ParsedFiles::parse("/content/gate.json", edited);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->document.at("name"), "Door");
    EXPECT_EQ(first->document.at("name"), "Gate");  // whoever still holds the old parse keeps it whole
}

TEST(ParsedFiles, ASyntaxErrorThrowsAndIsNotKept) {
    // Only the difference is checked, because earlier tests may have left parses in the shared
    // store.
    const std::size_t before = ParsedFiles::count();
    EXPECT_THROW(ParsedFiles::parse("/content/broken.json", "{\"name\": "), nlohmann::json::parse_error);
    EXPECT_EQ(ParsedFiles::count(), before);
}

TEST(ParsedFiles, ASecondWorldBuildsItsOwnTemplateFromTheFirstWorldsParse) {
    test::registerTestComponents();
    test::ContentDir dir;
    dir.write("gate.json", kGate);
    dir.write("bad.json", "{\"name\": \"Bad\",\n \"components\": [{\"type\": \"Box\", \"size\": \"big\"}]}");
    World first, second;
    Resources& a = Resources::of(first);
    Resources& b = Resources::of(second);
    a.setContentRoot(dir.root());
    b.setContentRoot(dir.root());

    ContentResult fromA = a.loadTemplate("gate");
    ASSERT_TRUE(fromA);
    // Fetched between the two loads, so the check after them can tell whether the second world
    // left the kept parse in place.
    const auto parsed = ParsedFiles::parse((dir.root() / "gate.json").string(), kGate);
    ContentResult fromB = b.loadTemplate("gate");
    ASSERT_TRUE(fromB);
    EXPECT_NE(fromA.object, fromB.object);  // objects belong to their world
    EXPECT_EQ(&fromB.object->world(), &second);
    EXPECT_EQ(ParsedFiles::parse((dir.root() / "gate.json").string(), kGate), parsed);

    // A content error found on a reused parse still names its line and column.
    ContentResult badA = a.loadTemplate("bad");
    ContentResult badB = b.loadTemplate("bad");
    ASSERT_TRUE(badA.error && badB.error);
    EXPECT_EQ(badA.error->text(), badB.error->text());
    EXPECT_EQ(badB.error->line, 2);

    // An edit between the two loads is seen by the later one.
    World third;
    Resources& c = Resources::of(third);
    c.setContentRoot(dir.root());
    // Same path but new bytes, so the stored parse no longer fits and the file is parsed again.
    dir.write("gate.json", R"({"name": "Door"})");
    ContentResult edited = c.loadTemplate("gate");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited.object->name, "Door");
}

/*
 * Loads hand-written .level files through Resources and compares the result with the JSON form of
 * the same tree, then checks the name and path given to a file and the position of its faults. The
 * fixture writes a gate template into a scratch folder and makes that folder the content root, so
 * paths in the level text resolve there. Faults are checked through the error's full text, which
 * starts with file, line and column.
 */
#include "engine/content/CompactTree.h"

#include <gtest/gtest.h>

#include "ContentDir.h"
#include "TestComponents.h"
#include "engine/content/Describe.h"
#include "engine/content/Resources.h"

using namespace eng;

namespace {

// A gate template with a field to override and a child to reach.
const char* kGate = R"({"name": "Gate", "components": [{"type": "Box", "size": [2, 1, 1]}],
                        "children": [{"name": "Sign", "components": [{"type": "AllKinds"}]}]})";

class CompactTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The gate uses the Box and AllKinds types, so they have to be registered before a test
        // loads it.
        test::registerTestComponents();
        dir.write("prefabs/gate.json", kGate);
        resources.setContentRoot(dir.root());
    }
    test::ContentDir dir;
    World world;
    // Bound to the world above, so world must stay declared before it: members are initialised in
    // declaration order.
    Resources& resources = Resources::of(world);
    ContentResult load(const std::string& path) { return resources.loadTemplate(path); }
};

// Every feature of the compact form against the JSON tree it stands for.
TEST_F(CompactTreeTest, BuildsTheSameTreeAsTheJsonItStandsFor) {
    // A bracketed path says where the following lines go, and [] returns to the top. The second
    // [Track] adds to the existing object, so Late ends up after Left in the same Track, and Track
    // keeps its place before Finish. The name '-' matches a JSON child with no name.
    dir.write("levels/L7.level", R"(# a level written by hand
level Seven
prefabs/gate        Start   0 0 1        # trailing comment
[Track]
prefabs/gate.json   Gate_1  1.1 0 24  rot 0 90 0  scale 1 2 1
prefabs/gate        -       -1.1 0 30  {".:Box": {"size": [3, 1, 1]}, "Sign:AllKinds": {"label": "#fill"}}  # a '#' inside overrides is text
[Track/Left]
prefabs/gate        Deep    0 0 40
[]
prefabs/gate        Finish  0 0 150
[Track]
prefabs/gate        Late    0 0 140
)");
    dir.write("levels/L7.json", R"({"name": "Seven", "children": [
      {"template": "prefabs/gate", "name": "Start", "transform": {"position": [0, 0, 1]}},
      {"name": "Track", "children": [
        {"template": "prefabs/gate.json", "name": "Gate_1",
         "transform": {"position": [1.1, 0, 24], "rotation": [0, 90, 0], "scale": [1, 2, 1]}},
        {"template": "prefabs/gate", "transform": {"position": [-1.1, 0, 30]},
         "overrides": {".:Box": {"size": [3, 1, 1]}, "Sign:AllKinds": {"label": "#fill"}}},
        {"name": "Left", "children": [{"template": "prefabs/gate", "name": "Deep", "transform": {"position": [0, 0, 40]}}]},
        {"template": "prefabs/gate", "name": "Late", "transform": {"position": [0, 0, 140]}}]},
      {"template": "prefabs/gate", "name": "Finish", "transform": {"position": [0, 0, 150]}}]})");
    const ContentResult compact = load("levels/L7.level");
    ASSERT_TRUE(compact) << compact.error->text();
    const ContentResult json = load("levels/L7.json");
    ASSERT_TRUE(json) << json.error->text();
    // Compared as text, so a failure prints both trees side by side.
    EXPECT_EQ(describeText(*compact.object), describeText(*json.object));
}

TEST_F(CompactTreeTest, ALevelPathWithoutExtensionFindsTheCompactFile) {
    dir.write("levels/L8.level", "prefabs/gate  Only  0 0 5\n");
    const ContentResult r = load("levels/L8");
    ASSERT_TRUE(r) << r.error->text();
    EXPECT_EQ(r.object->name, "L8");  // the file's name when no 'level' line names it
    EXPECT_EQ(resources.pathOf(*r.object) ? *resources.pathOf(*r.object) : "", "levels/L8.level");
}

// Faults of the form and faults the loader finds are both told at their line and column.
TEST_F(CompactTreeTest, ErrorsNameTheFileLineAndColumn) {
    struct Row {
        const char* text;
        const char* where;    // "file:line:column"
        const char* message;  // part of it
    };
    // Columns count from 1. In the first row the path fills 1 to 12, A is at 15 and the numbers
    // are at 18, 20 and 22, so 'x' is at 22. A missing number is reported at the first one of its
    // group. Faults found by the loader point at the value, not the key: column 53 is the 12 after
    // "count".
    const Row rows[] = {
        {"prefabs/gate  A  0 0 x\n", "levels/Bad.level:1:22", "expected a number for the position, got 'x'"},
        {"\nprefabs/gate  A  0 0\n", "levels/Bad.level:2:18", "expected three numbers for the position"},
        {"prefabs/gate  A  0 0 1  turn 0 90 0\n", "levels/Bad.level:1:25", "unknown word 'turn'"},
        {"prefabs/gate  A  0 0 1  rot 0 90\n", "levels/Bad.level:1:29", "expected three numbers for the rotation"},
        {"prefabs/gate  A  0 0 1  {\".:Box\": {\n", "levels/Bad.level:1:25", "not closed on this line"},
        {"prefabs/gate  A  0 0 1  {\".:Box\" 3}\n", "levels/Bad.level:1:25", "not valid JSON"},
        {"prefabs/gate  A  0 0 1  {} extra\n", "levels/Bad.level:1:28", "the overrides end the line"},
        {"[Track\n", "levels/Bad.level:1:1", "one word in brackets"},
        {"level A\nlevel B\n", "levels/Bad.level:2:1", "named twice"},
        {"# fine\n[Track]\nprefabs/nope  A  0 0 1\n", "levels/Bad.level:3:1", "no content file 'prefabs/nope'"},
        {"[Track]\nprefabs/gate  A  0 0 1\nprefabs/gate  B  0 0 2  {\"Sign:AllKinds\": {\"count\": 12}}\n",
         "levels/Bad.level:3:53", "count"},
        {"prefabs/gate  A  0 0 1  {\"Sgn:AllKinds\": {}}\n", "levels/Bad.level:1:42", "Sign"},
    };
    for (const Row& row : rows) {
        // The same path is rewritten for each row, which works because a failed load is not kept
        // for the next one.
        dir.write("levels/Bad.level", row.text);
        const ContentResult r = load("levels/Bad.level");
        ASSERT_FALSE(r) << row.text;
        const std::string text = r.error->text();
        // rfind from position 0 can match at the very start and nowhere else. The added colon
        // keeps an expected column 1 from matching a reported column 18.
        EXPECT_EQ(text.rfind(std::string(row.where) + ":", 0), 0u) << text;
        EXPECT_NE(text.find(row.message), std::string::npos) << text;
    }
}

}  // namespace
